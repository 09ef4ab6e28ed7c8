/*
 * Packs the kept parts of small pictures into shared square pages, grouped by key. A request tries
 * places left by dead members first, then the shelves of the key's pages, then, if allowed, a new
 * page. Both routes reserve the part plus a one-pixel border and hand placeInPage the point one
 * pixel inside it. Shelves only ever fill up; room returns through a page's freePlaces() or when
 * prune() drops the page.
 */
#include "engine/render/TextureAtlas.h"

#include <algorithm>

namespace engine {

bool TextureAtlas::fit(Page& page, int w, int h, int* x, int* y) {
    // The shelf that wastes the least height, so tall shelves keep room for
    // tall pictures.
    Page::Shelf* best = nullptr;
    for (Page::Shelf& shelf : page.shelves)
        if (h <= shelf.h && shelf.cursorX + w <= kPageSize && (!best || shelf.h < best->h))
            best = &shelf;
    if (!best) {
        // A new shelf starts where the last one ends and keeps the height of its first picture:
        // after a shelf at y 66 of height 100, the next starts at 166. On failure the page, x and
        // y stay untouched.
        const int nextShelf =
            page.shelves.empty() ? 0 : page.shelves.back().y + page.shelves.back().h;
        if (w > kPageSize || nextShelf + h > kPageSize) return false;
        page.shelves.push_back(Page::Shelf{nextShelf, h, 0});
        best = &page.shelves.back();
    }
    *x = best->cursorX, *y = best->y;
    best->cursorX += w;
    return true;
}

bool TextureAtlas::takes(const Texture* texture) {
    return texture && !texture->isTarget() && !texture->isPage() && !texture->page() &&
           texture->keptWidth() <= kPageSize - 2 && texture->keptHeight() <= kPageSize - 2 &&
           texture->keptWidth() <= kMaxPart && texture->keptHeight() <= kMaxPart;
}

bool TextureAtlas::placeWhereFree(Texture* texture, const std::string& key) {
    if (!takes(texture)) return false;
    const int w = texture->keptWidth() + 2, h = texture->keptHeight() + 2;
    for (Page& page : pages_) {
        if (page.key != key) continue;
        std::vector<Texture::Strip>& free = page.texture->freePlaces();
        auto best = free.end();
        for (auto it = free.begin(); it != free.end(); ++it)
            if (it->w >= w && it->h >= h &&
                (best == free.end() || it->w * it->h < best->w * best->h))
                best = it;
        if (best == free.end()) continue;
        // Copied out first, since erase() invalidates the iterator. The whole place is used up,
        // even by a smaller picture.
        const int x = best->x, y = best->y;
        free.erase(best);
        texture->placeInPage(page.texture.get(), x + 1, y + 1);
        return true;
    }
    return false;
}

bool TextureAtlas::hasFullPage(const std::string& key) const {
    for (const Page& page : pages_)
        if (page.key == key && page.full) return true;
    return false;
}

bool TextureAtlas::place(Texture* texture, const std::string& key, bool newPage) {
    if (!takes(texture)) return false;
    if (placeWhereFree(texture, key)) return true;
    // The part and its one-pixel border on every side.
    const int w = texture->keptWidth() + 2, h = texture->keptHeight() + 2;
    int x = 0, y = 0;
    // The key's oldest page with room.
    for (Page& page : pages_) {
        if (page.key != key || !fit(page, w, h, &x, &y)) continue;
        texture->placeInPage(page.texture.get(), x + 1, y + 1);
        return true;
    }
    if (!newPage) return false;
    // Runs before the new page is added, so that one starts unmarked and a key's first page marks
    // nothing.
    for (Page& page : pages_)
        if (page.key == key) page.full = true;
    Page page;
    page.texture.reset(Texture::createPage(kPageSize));
    page.key = key;
    pages_.push_back(std::move(page));
    if (!fit(pages_.back(), w, h, &x, &y)) return false;
    texture->placeInPage(pages_.back().texture.get(), x + 1, y + 1);
    return true;
}

void TextureAtlas::prune() {
    pages_.erase(std::remove_if(pages_.begin(), pages_.end(),
                                [](const Page& p) {
                                    const Texture* t = p.texture.get();
                                    // Leaves out the atlas's own reference and the renderer's: a
                                    // count of 3 with the renderer holding one leaves 1, so the
                                    // page stays.
                                    return t->referenceCount() - 1 - (t->heldByRenderer ? 1 : 0) <=
                                           0;
                                }),
                 pages_.end());
}

}  // namespace engine
