#pragma once
// A decoded picture: 8-bit RGBA, straight alpha, first row = top.

#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // Decodes PNG (or any format the decoder knows) from memory.
    static bool decode(const unsigned char* data, size_t size, Image& out, std::string* error);
    // Writes 8-bit RGBA PNG, replacing the file whole (FileSystem::replaceFile);
    // false, with the reason in `error`, when it could not be written.
    bool savePng(const std::string& path, std::string* error = nullptr) const;
};

}  // namespace engine
