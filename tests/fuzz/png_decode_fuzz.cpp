// Pictures as the texture cache meets them: any bytes, decoded or refused, with
// no allocation beyond what the header's size allows; as a picture that borrows
// its pixels, and as the base such a picture borrows from.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/BorrowedPalette.h"
#include "engine/render/Image.h"

namespace {

void decodeWhole(const uint8_t* data, size_t size) {
    engine::Image image;
    std::string error;
    if (engine::Image::decode(data, size, image, &error)) {
        // A decoded picture is whole: every pixel the size promises is there.
        if (image.empty() || image.rgba.size() != size_t(image.width) * image.height * 4)
            __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
}

uint32_t be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Whatever is resolved must be refused in words or read as a picture.
void resolveAndDecode(std::vector<unsigned char> bytes,
                      const engine::BorrowedPalette::ReadBase& readBase) {
    std::string error;
    if (!engine::BorrowedPalette::resolve(bytes, readBase, &error)) {
        if (error.empty()) __builtin_trap();
        return;
    }
    decodeWhole(bytes.data(), bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    decodeWhole(data, size);
    const std::vector<unsigned char> input(data, data + size);
    auto readInput = [&input](const std::string&, std::vector<unsigned char>& out) {
        out = input;
        return true;
    };
    resolveAndDecode(input, readInput);
    // A borrower that fits the input's header, so the splice into it is reached.
    if (size >= 24) {
        const size_t colours = size_t(data[size - 1]) + 1;
        std::vector<engine::BorrowedPalette::Colour> palette(colours, {10, 20, 30, 40});
        resolveAndDecode(engine::BorrowedPalette::make("base.png", int(be32(data + 16)),
                                                       int(be32(data + 20)), palette),
                         readInput);
    }
    return 0;
}
