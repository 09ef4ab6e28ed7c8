#pragma once
// Pictures by asset path, decoded once and shared.

#include <deque>
#include <future>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/PendingPixels.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"

namespace engine {

class TextureCache : public PendingPixels {
public:
    static TextureCache& instance();

    // While one is alive, asset pictures asked for are decoded side by side on
    // worker threads: the texture comes back at once with its size (from the
    // file's header), and the last batch to end waits for every picture and
    // finishes them in the order they were asked for (atlas places, log lines
    // of pictures that cannot be decoded), so nothing that follows depends on
    // timing. Whatever needs a picture's pixels before then waits for it (and
    // every picture asked for before it). A screen's build runs in one.
    class Batch {
    public:
        Batch() { ++instance().batches_; }
        ~Batch() {
            if (--instance().batches_ == 0 && instance().later_ == 0)
                instance().finishLoads(nullptr);
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
    // Pictures loaded for the first time from now on share atlas pages only
    // with others loaded under the same key: a caller that draws some pictures
    // together (a screen, say) keeps them on pages of their own, so they batch
    // whatever else was loaded in between or since. "" until set.
    void setPageKey(std::string key) { pageKey_ = std::move(key); }
    const std::string& pageKey() const { return pageKey_; }

    // While one that is `on` is alive, a batch that ends leaves its pictures
    // decoding: they are finished, in order, when anything needs one of them
    // or at the next finishLoads (the director's, when it shows the screen
    // they were for, or any picture asked for outside a batch). A screen built
    // to be faded to is not seen for a while: its pictures decode meanwhile.
    class Later {
    public:
        explicit Later(bool on) : on_(on) {
            if (on_) ++instance().later_;
        }
        ~Later() {
            if (on_) --instance().later_;
        }
        Later(const Later&) = delete;
        Later& operator=(const Later&) = delete;

    private:
        bool on_;
    };
    // Finishes loading pictures in the order they were asked for, up to and
    // including `upTo` (null: all).
    void finishLoads(const Texture* upTo) override;

    // The cached texture, loading it on first use; null when the picture is
    // missing, with one log line naming it (once per asset path). An asset that cannot be decoded
    // gives a placeholder of its header's size (one log line); a file given by
    // absolute path (one the game wrote) gives null and the line instead. A
    // picture that borrows its pixels (BorrowedPalette) is its base in its
    // palette; one whose base cannot be used gives the 64 x 64 placeholder.
    Texture* addImage(const std::string& path);
    Texture* find(const std::string& path) const;
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& path);
    void removeAll();
    // Drops every texture that nothing but the cache (and the renderer's GPU copy)
    // holds: the director calls it when a scene change has ended.
    void removeUnused();
    size_t count() const { return textures_.size(); }
    // The pictures put into atlas pages since the last call that the cache
    // still holds, in the order they were placed: the director has the
    // renderer upload them before a frame draws anything.
    std::vector<Texture*> takePlaced();
    // Whether pictures loaded from now on may share atlas pages (on unless set;
    // tests compare with pictures of their own).
    void setAtlas(bool on) { atlasOn_ = on; }
    const TextureAtlas& atlas() const { return atlas_; }
    // Every cached texture, for the renderer to re-create after a surface loss.
    template <class F>
    void forEach(F&& f) const {
        for (const auto& [key, tex] : textures_) f(tex.get());
    }

private:
    struct Decoded {
        bool ok = false;
        std::string error;
        Texture::Kept kept;
    };
    struct Loading {
        RefPtr<Texture> texture;
        std::future<Decoded> result;
        bool atlas = false;
        bool trim = true;
        std::string pageKey;
    };
    // Into a page of `key` if the atlas takes it; whether it went into one.
    bool placeInAtlas(Texture* texture, const std::string& key);
    Texture* loadInBackground(const std::string& path, const std::string& full,
                              std::vector<unsigned char> bytes, int w, int h);

    std::deque<Loading> loading_;
    int batches_ = 0;
    int later_ = 0;
    std::map<std::string, RefPtr<Texture>> textures_;
    TextureAtlas atlas_;
    bool atlasOn_ = true;
    std::string pageKey_;
    std::set<std::string> missing_;  // asset paths already reported missing
    // Not held: one the cache lets go meanwhile is left out by its path.
    std::vector<std::pair<std::string, Texture*>> placed_;
};

}  // namespace engine
