#include "engine/render/TextureCache.h"

#include <vector>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& path) {
    if (Texture* t = find(path)) return t;
    std::vector<unsigned char> bytes;
    const std::string full = FileSystem::fullPath(path);
    if (!FileSystem::readFile(full, bytes)) {
        log("picture missing: %s", path.c_str());
        return nullptr;
    }
    Image image;
    std::string error;
    if (!Image::decode(bytes.data(), bytes.size(), image, &error)) {
        log("picture cannot be decoded: %s (%s)", path.c_str(), error.c_str());
        return nullptr;
    }
    Texture* t = Texture::createFromFile(std::move(image), path, full);
    if (atlasOn_) atlas_.place(t);
    textures_[path].reset(t);
    return t;
}

Texture* TextureCache::find(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    auto it = textures_.find(path);
    if (it == textures_.end()) return;
    textures_.erase(it);
}

void TextureCache::removeUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        const Texture* t = it->second.get();
        int others = t->referenceCount() - 1 - (t->heldByRenderer ? 1 : 0);
        it = others > 0 ? std::next(it) : textures_.erase(it);
    }
    atlas_.prune();
}

void TextureCache::removeAll() {
    // Released after the map is empty, so a destructor that looks at the cache
    // finds it consistent.
    auto old = std::move(textures_);
    textures_.clear();
    atlas_.clear();
}

}  // namespace engine
