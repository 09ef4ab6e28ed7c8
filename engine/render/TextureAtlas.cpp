/*
 * Packs small pictures' kept parts into shared pages, shelf by shelf. place() tries only the
 * newest page through fit() and adds another when that fails; prune() frees space by whole pages
 * only.
 */
#include "engine/render/TextureAtlas.h"

#include <algorithm>

namespace engine {

bool TextureAtlas::fit(Page& page, int w, int h, int* x, int* y) {
    if (page.cursorX + w <= kPageSize && h <= page.shelfH) {
        *x = page.cursorX, *y = page.shelfY;
        page.cursorX += w;
        return true;
    }
    // The open shelf closes for good, even with width left: after a shelf 52 high at y 0, a
    // 62-high part starts the next at y 52.
    const int nextShelf = page.shelfY + page.shelfH;
    if (w > kPageSize || nextShelf + h > kPageSize) return false;
    page.shelfY = nextShelf;
    page.shelfH = h;
    page.cursorX = w;
    *x = 0, *y = page.shelfY;
    return true;
}

bool TextureAtlas::place(Texture* texture) {
    // page() waits on a texture still loading, so finishLoads() calls this only after
    // finishLoad().
    if (!texture || texture->isTarget() || texture->isPage() || texture->page()) return false;
    // The part and its one-pixel border on every side.
    const int w = texture->keptWidth() + 2, h = texture->keptHeight() + 2;
    if (texture->keptWidth() > kMaxPart || texture->keptHeight() > kMaxPart) return false;
    int x = 0, y = 0;
    if (pages_.empty() || !fit(pages_.back(), w, h, &x, &y)) {
        Page page;
        page.texture.reset(Texture::createPage(kPageSize));
        pages_.push_back(std::move(page));
        if (!fit(pages_.back(), w, h, &x, &y)) return false;
    }
    texture->placeInPage(pages_.back().texture.get(), x + 1, y + 1);
    return true;
}

void TextureAtlas::prune() {
    pages_.erase(std::remove_if(pages_.begin(), pages_.end(),
                                [](const Page& p) {
                                    const Texture* t = p.texture.get();
                                    // Discounts this list's own reference and the renderer's;
                                    // members hold theirs through page_.
                                    return t->referenceCount() - 1 - (t->heldByRenderer ? 1 : 0) <=
                                           0;
                                }),
                 pages_.end());
}

}  // namespace engine
