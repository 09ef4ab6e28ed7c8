#pragma once
// The runtime atlas: small pictures share square pages, packed in shelves as
// they are loaded, so sprites of different pictures batch into one draw call.
// Nothing outside the renderer notices: a member keeps its path, size and kept
// part; only its texture coordinates are the page's. A page lives while any of
// its members does; space of a member that died is not reused, and a page's
// last member gone, prune() lets the page go.
// Each page holds the pictures of one key only (the caller's grouping, such as
// what is shown together), so pictures drawn together share a page whatever
// was loaded in between.

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureAtlas {
public:
    static constexpr int kPageSize = 1024;  // 4 MiB a page
    static constexpr int kMaxPart = 256;    // larger kept parts keep their own texture

    // Puts `texture` (a picture's kept part) into a page of `key` when it is
    // small enough; false when it keeps its own texture.
    bool place(Texture* texture, const std::string& key = std::string());
    // Forgets pages that no member (and nobody else) holds any more.
    void prune();
    void clear() { pages_.clear(); }
    size_t pageCount() const { return pages_.size(); }

private:
    struct Page {
        RefPtr<Texture> texture;
        std::string key;
        int shelfY = 0, shelfH = 0, cursorX = 0;
    };
    static bool fit(Page& page, int w, int h, int* x, int* y);
    std::vector<Page> pages_;
};

}  // namespace engine
