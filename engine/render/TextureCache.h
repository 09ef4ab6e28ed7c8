#pragma once
// Pictures by asset path, decoded once and shared.

#include <map>
#include <set>
#include <string>

#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& instance();

    // The cached texture, loading it on first use; null when the picture is
    // missing, with one log line naming it (once per asset path). An asset that cannot be decoded
    // gives a placeholder of its header's size (one log line); a file given by
    // absolute path (one the game wrote) gives null and the line instead.
    Texture* addImage(const std::string& path);
    Texture* find(const std::string& path) const;
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& path);
    void removeAll();
    // Drops every texture that nothing but the cache (and the renderer's GPU copy)
    // holds: the director calls it when a scene change has ended.
    void removeUnused();
    size_t count() const { return textures_.size(); }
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
    std::map<std::string, RefPtr<Texture>> textures_;
    TextureAtlas atlas_;
    bool atlasOn_ = true;
    std::set<std::string> missing_;  // asset paths already reported missing
};

}  // namespace engine
