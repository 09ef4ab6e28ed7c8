// The hand-off picture's encoding: the engine's PNG writer against stb's encoder
// (what saved it before), on a snapshot-shaped picture: 640 × 960, clear but for
// a few accessories from the asset pack.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/FileSystem.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#ifndef TRESSORIA_ASSET_DIR
#define TRESSORIA_ASSET_DIR "assets"
#endif

namespace {

engine::Image snapshotLike() {
    engine::Image img;
    img.width = 640;
    img.height = 960;
    // All zero bytes are clear pixels, so whatever no picture covers stays transparent; if none
    // loads, the whole canvas is encoded clear.
    img.rgba.assign(size_t(640) * 960 * 4, 0);
    const char* pictures[] = {"hairstyle/diamond/1.png", "hairstyle/diamond/3.png",
                              "hairstyle/catcher/2.png", "hairstyle/clip.png"};
    int at = 0;
    for (const char* p : pictures) {
        std::vector<unsigned char> bytes;
        engine::Image pic;
        if (!engine::FileSystem::readFile(std::string(TRESSORIA_ASSET_DIR) + "/" + p, bytes) ||
            !engine::Image::decode(bytes.data(), bytes.size(), pic, nullptr))
            continue;
        // Places run left to right, then down, two to a row: the third picture loaded (at = 2)
        // goes to x 120, y 510. One that fails to load is skipped before at moves on, so the next
        // takes its place.
        const int x0 = 120 + (at % 2) * 220, y0 = 250 + (at / 2) * 260;
        ++at;
        // Rows are copied whole, alpha included, with no blending, and cut at the canvas edges: at
        // x0 = 340 at most 300 pixels of a row fit.
        for (int y = 0; y < pic.height && y0 + y < 960; ++y)
            std::memcpy(&img.rgba[(size_t(y0 + y) * 640 + x0) * 4],
                        &pic.rgba[size_t(y) * pic.width * 4],
                        size_t(std::min(pic.width, 640 - x0)) * 4);
    }
    return img;
}

// Write callback for stb: context is the caller's vector, and each call adds to its end.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    out->insert(out->end(), static_cast<unsigned char*>(data),
                static_cast<unsigned char*>(data) + size);
}

void BM_EncodePng(benchmark::State& st) {
    const engine::Image img = snapshotLike();
    const bool stb = st.range(0) != 0;
    size_t bytes = 0;
    for (auto _ : st) {
        // Fresh each pass, since appendBytes only appends; both encoders thus pay for growing it
        // within the timed loop.
        std::vector<unsigned char> out;
        if (stb)
            stbi_write_png_to_func(appendBytes, &out, img.width, img.height, 4, img.rgba.data(),
                                   img.width * 4);
        else
            engine::encodePng(img.width, img.height, img.rgba, out);
        bytes = out.size();
    }
    st.counters["bytes"] = double(bytes);
}

}  // namespace

// stb:0 times the engine's writer, stb:1 stb's.
BENCHMARK(BM_EncodePng)->ArgName("stb")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
