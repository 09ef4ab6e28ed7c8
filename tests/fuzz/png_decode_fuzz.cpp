// Pictures as the texture cache meets them: any bytes, decoded or refused, with
// no allocation beyond what the header's size allows.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Image image;
    std::string error;
    if (engine::Image::decode(data, size, image, &error)) {
        // A decoded picture is whole: every pixel the size promises is there.
        if (image.empty() || image.rgba.size() != size_t(image.width) * image.height * 4)
            __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
