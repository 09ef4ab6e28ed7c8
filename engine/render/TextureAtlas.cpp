#include "engine/render/TextureAtlas.h"

#include <algorithm>

namespace engine {

bool TextureAtlas::fit(Page& page, int w, int h, int* x, int* y) {
    if (page.cursorX + w <= kPageSize && h <= page.shelfH) {
        *x = page.cursorX, *y = page.shelfY;
        page.cursorX += w;
        return true;
    }
    const int nextShelf = page.shelfY + page.shelfH;
    if (w > kPageSize || nextShelf + h > kPageSize) return false;
    page.shelfY = nextShelf;
    page.shelfH = h;
    page.cursorX = w;
    *x = 0, *y = page.shelfY;
    return true;
}

bool TextureAtlas::place(Texture* texture, const std::string& key) {
    if (!texture || texture->isTarget() || texture->isPage() || texture->page()) return false;
    // The part and its one-pixel border on every side.
    const int w = texture->keptWidth() + 2, h = texture->keptHeight() + 2;
    if (texture->keptWidth() > kMaxPart || texture->keptHeight() > kMaxPart) return false;
    int x = 0, y = 0;
    // The key's newest page, where its shelves are still open.
    Page* last = nullptr;
    for (auto it = pages_.rbegin(); it != pages_.rend() && !last; ++it)
        if (it->key == key) last = &*it;
    if (!last || !fit(*last, w, h, &x, &y)) {
        Page page;
        page.texture.reset(Texture::createPage(kPageSize));
        page.key = key;
        pages_.push_back(std::move(page));
        last = &pages_.back();
        if (!fit(*last, w, h, &x, &y)) return false;
    }
    texture->placeInPage(last->texture.get(), x + 1, y + 1);
    return true;
}

void TextureAtlas::prune() {
    pages_.erase(std::remove_if(pages_.begin(), pages_.end(),
                                [](const Page& p) {
                                    const Texture* t = p.texture.get();
                                    return t->referenceCount() - 1 - (t->heldByRenderer ? 1 : 0) <=
                                           0;
                                }),
                 pages_.end());
}

}  // namespace engine
