#include "engine/render/Image.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/FileSystem.h"
#include "engine/render/PngWriter.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace engine {

namespace {
// The decoder copies a first image-data chunk of length 0 to a null buffer
// (undefined, and fatal under the sanitizers); such chunks carry nothing, so a
// copy without them is decoded instead. Empty when there are none.
std::vector<unsigned char> withoutEmptyImageData(const unsigned char* data, size_t size) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> out;
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return out;
    bool found = false;
    size_t pos = 8;
    // A chunk's length and type are enough: the decoder reads an empty one even
    // when the file ends before its checksum.
    while (pos + 8 <= size) {
        // The length is stored high byte first: bytes 0, 0, 1, 2 give 258.
        size_t length = (size_t(data[pos]) << 24) | (size_t(data[pos + 1]) << 16) |
                        (size_t(data[pos + 2]) << 8) | size_t(data[pos + 3]);
        // 4 bytes of length, 4 of type and 4 of checksum surround the payload.
        size_t chunk = 12 + length;
        if (length == 0 && std::memcmp(data + pos + 4, "IDAT", 4) == 0) {
            // Only the first empty chunk copies what came before it; from then on, kept chunks are
            // appended one by one.
            if (!found) out.assign(data, data + pos);
            found = true;
            // Clamped because the file may end inside this chunk's checksum, and the tail copy
            // below needs pos to be at most size.
            pos = std::min(size, pos + chunk);
            continue;
        }
        // Testing the length alone first keeps the sum from being trusted after a wrap where
        // size_t is 32 bits.
        if (length > size || pos + chunk > size) break;
        if (found) out.insert(out.end(), data + pos, data + pos + chunk);
        pos += chunk;
    }
    // A cut-off last chunk or a few stray bytes go over unchanged, leaving the decoder to judge
    // them.
    if (found) out.insert(out.end(), data + pos, data + size);
    return out;
}
}  // namespace

bool Image::decode(const unsigned char* data, size_t size, Image& out, std::string* error) {
    out = Image{};
    if (!data || size == 0 || size > INT_MAX) {
        if (error) *error = "empty file";
        return false;
    }
    // Must outlive the decoder calls, since data may point into it from here on.
    std::vector<unsigned char> cleaned = withoutEmptyImageData(data, size);
    if (!cleaned.empty()) {
        data = cleaned.data();
        size = cleaned.size();
    }
    int w = 0, h = 0, channels = 0;
    // An unreadable header falls through, so that the load below fails and supplies the reason.
    // Both limits count: 8192x2048 just fits, while 8192x4096 has allowed sides but too many
    // pixels.
    if (stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels) &&
        (w > kMaxSide || h > kMaxSide || static_cast<long long>(w) * h > kMaxPixels)) {
        if (error) *error = "too large: " + std::to_string(w) + "x" + std::to_string(h);
        return false;
    }
    // The 4 asks for RGBA whatever the file holds; channels receives the file's own count.
    unsigned char* px = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!px) {
        // The decoder leaves some failures without words.
        const char* reason = stbi_failure_reason();
        if (error) *error = reason && *reason ? reason : "cannot decode";
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(px, px + static_cast<size_t>(w) * h * 4);
    stbi_image_free(px);
    return true;
}

bool Image::headerSize(const unsigned char* data, size_t size, int& width, int& height) {
    int w = 0, h = 0, channels = 0;
    if (!data || size == 0 || size > INT_MAX ||
        !stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels))
        return false;
    // The outputs are written only after this check, so on failure the caller's values stay as
    // they were.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide ||
        static_cast<long long>(w) * h > kMaxPixels)
        return false;
    width = w;
    height = h;
    return true;
}

Image Image::placeholder(int width, int height) {
    Image img;
    img.width = width;
    img.height = height;
    img.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Squares are 8 pixels a side: (0,0) is magenta, (8,0) grey, (8,8) magenta again.
            bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            unsigned char* p = &img.rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = magenta ? 230 : 128;
            p[1] = magenta ? 0 : 128;
            p[2] = magenta ? 180 : 128;
            p[3] = 255;
        }
    }
    return img;
}

void Image::flipRows() {
    // A buffer shorter than the stated size is left alone, as the row copies would run past its
    // end.
    if (empty() || rgba.size() < size_t(width) * height * 4) return;
    const size_t row = size_t(width) * 4;
    std::vector<unsigned char> spare(row);
    // With an odd height the two indices meet on the middle row, which stays in place.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        unsigned char* a = &rgba[size_t(top) * row];
        unsigned char* b = &rgba[size_t(bottom) * row];
        std::memcpy(spare.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, spare.data(), row);
    }
}

void Image::unpremultiply() {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned char* p = &rgba[i];
        const unsigned a = p[3];
        if (a == 255) continue;
        // Must come before the division below, which would otherwise divide by zero.
        if (a == 0) {
            p[0] = p[1] = p[2] = 0;
            continue;
        }
        // Adding half of alpha rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128.
        // A colour above its alpha would pass 255, such as 200 at alpha 100 giving 510, and is
        // clamped.
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<unsigned char>(std::min(255u, (p[c] * 255u + a / 2) / a));
    }
}

namespace {
bool writePng(const Image& image, const std::string& path, bool replace, std::string* error) {
    if (image.empty()) {
        if (error) *error = "empty picture";
        return false;
    }
    std::vector<unsigned char> png;
    if (!encodePng(image.width, image.height, image.rgba, png)) {
        if (error) *error = "cannot encode";
        return false;
    }
    // Reached only with a complete encoding, so a failure above leaves the path untouched.
    return replace ? FileSystem::replaceFile(path, png.data(), png.size(), error)
                   : FileSystem::createFile(path, png.data(), png.size(), error);
}
}  // namespace

bool Image::savePng(const std::string& path, std::string* error) const {
    return writePng(*this, path, true, error);
}

bool Image::createPng(const std::string& path, std::string* error) const {
    return writePng(*this, path, false, error);
}

}  // namespace engine
