#pragma once
// A decoded picture: 8-bit RGBA, straight alpha, first row = top.

#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    // Pictures beyond these are refused before any pixel is allocated: no asset
    // comes near, and a broken header must not ask for gigabytes.
    static constexpr int kMaxSide = 8192;
    static constexpr long long kMaxPixels = 4096LL * 4096;

    bool empty() const { return width <= 0 || height <= 0; }
    // Decodes PNG (or any format the decoder knows) from memory; a header
    // claiming more than the limits above is refused unread.
    static bool decode(const unsigned char* data, size_t size, Image& out, std::string* error);
    // The size a picture's header states, if it can be read and is within the
    // limits; the pixels are not decoded.
    static bool headerSize(const unsigned char* data, size_t size, int& width, int& height);
    // What stands in for a picture that cannot be decoded: an opaque checker of
    // grey and magenta, so it shows and can be touched.
    static Image placeholder(int width, int height);
    // Divides colours multiplied by their alpha back out (rounded, clamped), as a
    // render target's read-back needs; clear pixels become 0, 0, 0, 0. Touches
    // only this picture, so any thread may finish a read-back with it.
    void unpremultiply();
    // Turns the picture upside down (last row first), in place.
    void flipRows();
    // Writes 8-bit RGBA PNG, replacing the file whole (FileSystem::replaceFile);
    // false, with the reason in `error`, when it could not be written.
    bool savePng(const std::string& path, std::string* error = nullptr) const;
    // The same as a new file, never over one (FileSystem::createFile).
    bool createPng(const std::string& path, std::string* error = nullptr) const;
};

}  // namespace engine
