#include "compact.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "likeness.h"
#include "quantise.h"

namespace ag {

namespace {

namespace fs = std::filesystem;

// Changes whenever what is stored for the same pixels would change, so older
// cache entries are not taken for new ones.
constexpr const char* kRecipe = "compact 2: liq speed 3 dither 0.5, ssim 0.99, zopfli 8";

CompactSettings settings;
std::mutex statsLock;
CompactStats stats;

std::string key(int w, int h, const std::vector<uint8_t>& rgba) {
    uint64_t fnv = 14695981039346656037ull;
    auto add = [&](const void* data, size_t n) {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < n; ++i) fnv = (fnv ^ p[i]) * 1099511628211ull;
    };
    add(kRecipe, std::strlen(kRecipe));
    add(&w, sizeof w);
    add(&h, sizeof h);
    add(rgba.data(), rgba.size());
    uLong crc = crc32(0, rgba.data(), uInt(rgba.size()));
    char name[64];
    std::snprintf(name, sizeof name, "%016llx%08lx-%c.png", (unsigned long long)fnv, crc,
                  settings.deflate == Deflate::Thorough ? 't' : 'q');
    return name;
}

bool readFile(const fs::path& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return in.good() || in.eof();
}

void writeFile(const fs::path& path, const std::vector<uint8_t>& data) {
    fs::create_directories(path.parent_path());
    // Beside it first, then renamed: a half-written file is never taken for a whole one.
    fs::path part = path;
    part += ".part" + std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id()));
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
        if (!out) throw std::runtime_error("cannot write " + part.string());
    }
    fs::rename(part, path);
}

// The drawn picture, quickly deflated: only the pack's tests read it.
void writeDrawn(const fs::path& path, int w, int h, const std::vector<uint8_t>& rgba) {
    fs::create_directories(path.parent_path());
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = uint32_t(w);
    img.height = uint32_t(h);
    img.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&img, path.c_str(), 0, rgba.data(), 0, nullptr))
        throw std::runtime_error("cannot write " + path.string() + ": " + img.message);
}

// Clear pixels are stored black, as drawn, so filtering at the edges stays the same.
void clearClearPixels(Paletted& p) {
    for (Colour& c : p.palette)
        if (c[3] == 0) c = {0, 0, 0, 0};
}

std::vector<uint8_t> compacted(const std::string& rel, int w, int h,
                               const std::vector<uint8_t>& rgba) {
    if (std::optional<Paletted> exact = exactPalette(rgba, w, h)) {
        {
            std::lock_guard<std::mutex> l(statsLock);
            ++stats.exact;
        }
        return encodePalette(exact->indices, exact->palette, w, h, settings.deflate);
    }
    if (std::optional<Paletted> q = quantised(rgba, w, h)) {
        clearClearPixels(*q);
        Likeness like = compareRgba(rgba, q->rgba(), w, h);
        if (like.ssim >= kSameLook) {
            {
                std::lock_guard<std::mutex> l(statsLock);
                ++stats.palette;
                if (like.ssim < stats.worstSsim) {
                    stats.worstSsim = like.ssim;
                    stats.worstPath = rel;
                }
            }
            return encodePalette(q->indices, q->palette, w, h, settings.deflate);
        }
    }
    {
        std::lock_guard<std::mutex> l(statsLock);
        ++stats.truecolour;
    }
    return encodeTruecolour(rgba, w, h, settings.deflate);
}

}  // namespace

void setCompactSettings(const CompactSettings& s) {
    settings = s;
}

void writePicture(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
    const std::string root = settings.pack + "/";
    const std::string rel =
        path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path;
    if (!settings.drawn.empty()) writeDrawn(fs::path(settings.drawn) / rel, w, h, rgba);
    std::vector<uint8_t> file;
    fs::path cached;
    if (!settings.cache.empty()) {
        cached = fs::path(settings.cache) / key(w, h, rgba);
        if (readFile(cached, file) && !file.empty()) {
            writeFile(path, file);
            std::lock_guard<std::mutex> l(statsLock);
            ++stats.cached;
            return;
        }
    }
    file = compacted(rel, w, h, rgba);
    writeFile(path, file);
    if (!cached.empty()) writeFile(cached, file);
}

CompactStats compactStats() {
    std::lock_guard<std::mutex> l(statsLock);
    return stats;
}

}  // namespace ag
