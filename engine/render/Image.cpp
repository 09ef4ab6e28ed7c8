#include "engine/render/Image.h"

#include <climits>
#include <cstring>

#include "engine/base/FileSystem.h"
#include "engine/render/PngWriter.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace engine {

bool Image::decode(const unsigned char* data, size_t size, Image& out, std::string* error) {
    out = Image{};
    if (!data || size == 0 || size > INT_MAX) {
        if (error) *error = "empty file";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* px = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!px) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "cannot decode";
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(px, px + static_cast<size_t>(w) * h * 4);
    stbi_image_free(px);
    return true;
}

bool Image::savePng(const std::string& path, std::string* error) const {
    if (empty()) {
        if (error) *error = "empty picture";
        return false;
    }
    std::vector<unsigned char> png;
    if (!encodePng(*this, png)) {
        if (error) *error = "cannot encode";
        return false;
    }
    return FileSystem::replaceFile(path, png.data(), png.size(), error);
}

}  // namespace engine
