#include "engine/render/TextureCache.h"

#include <vector>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
// A placeholder's size when even the header cannot be read.
constexpr int kPlaceholderSide = 64;
}  // namespace

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& path) {
    if (Texture* t = find(path)) return t;
    std::vector<unsigned char> bytes;
    const std::string full = FileSystem::fullPath(path);
    if (!FileSystem::readFile(full, bytes)) {
        // An asset is looked for again and again (every sprite of it): named
        // once. A file the game writes (absolute path) may appear later.
        bool asset = path.empty() || path[0] != '/';
        if (!asset || missing_.insert(path).second) log("picture missing: %s", path.c_str());
        return nullptr;
    }
    Image image;
    std::string error;
    if (!Image::decode(bytes.data(), bytes.size(), image, &error)) {
        // A file the game wrote itself (an absolute path, such as the hair
        // snapshot) is left out by its reader.
        if (!path.empty() && path[0] == '/') {
            log("picture cannot be decoded: %s (%s)", path.c_str(), error.c_str());
            return nullptr;
        }
        // An asset node with no size cannot be seen or touched (a broken next
        // button would end the lesson): a placeholder of the size the header
        // states stands in, cached, so the line is logged once.
        int w = kPlaceholderSide, h = kPlaceholderSide;
        Image::headerSize(bytes.data(), bytes.size(), w, h);
        log("picture cannot be decoded: %s (%s); a %dx%d placeholder stands in", path.c_str(),
            error.c_str(), w, h);
        // Kept in memory: the file cannot be read again after a surface loss.
        Texture* t = Texture::createFromImage(Image::placeholder(w, h), path);
        textures_[path].reset(t);
        return t;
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
    missing_.clear();
    // Released after the map is empty, so a destructor that looks at the cache
    // finds it consistent.
    auto old = std::move(textures_);
    textures_.clear();
    atlas_.clear();
}

}  // namespace engine
