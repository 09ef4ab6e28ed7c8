#pragma once
// The runtime atlas: small pictures share square pages, packed in shelves as
// they are loaded (each on the lowest shelf it fits, a new one below when none
// does), so sprites of different pictures batch into one draw call.
// Nothing outside the renderer notices: a member keeps its path, size and kept
// part; only its texture coordinates are the page's. A page lives while any of
// its members does; the place of a member that died takes a new member that
// fits in it, and a page's last member gone, prune() lets the page go.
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

    // Whether `texture` (a picture's kept part) is small enough for a page.
    static bool takes(const Texture* texture);
    // Puts `texture` into a page of `key` when it takes it: where a dead
    // member was, else on the shelves, the key's oldest page first, else, when
    // `newPage`, on a new page. False when it keeps its own texture (or found
    // no room).
    bool place(Texture* texture, const std::string& key = std::string(), bool newPage = true);
    // Only where a dead member of a page of `key` was; false when none fits.
    bool placeWhereFree(Texture* texture, const std::string& key);
    // Whether a picture of `key` once found no room on any of the key's pages.
    bool hasFullPage(const std::string& key) const;
    // Forgets pages that no member (and nobody else) holds any more.
    void prune();
    void clear() { pages_.clear(); }
    size_t pageCount() const { return pages_.size(); }

private:
    struct Page {
        RefPtr<Texture> texture;
        std::string key;
        bool full = false;  // a picture of its key found no room on it
        struct Shelf {
            int y = 0, h = 0, cursorX = 0;
        };
        std::vector<Shelf> shelves;  // top to bottom
    };
    static bool fit(Page& page, int w, int h, int* x, int* y);
    std::vector<Page> pages_;
};

}  // namespace engine
