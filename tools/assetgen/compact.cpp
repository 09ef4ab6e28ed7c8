#include "compact.h"

#include <png.h>
#include <zlib.h>

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "borrow.h"
#include "cache_prune.h"
#include "engine/render/BorrowedPalette.h"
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

// What a picture that is some other's base was stored as: the picture that
// holds the indices (itself, or its own base when it borrows: no chains) and
// that picture's file and drawn pixels' key. Not `available` when its job
// wrote no palette picture to borrow from.
struct Stored {
    bool ready = false, available = false;
    std::string root;
    std::vector<uint8_t> file;
    std::string drawn;
};
std::mutex storedLock;
std::condition_variable storedReady;
std::map<std::string, Stored> storedBases;

void recordStat(const std::string& rel, int CompactStats::*count, double ssim = 1) {
    std::lock_guard<std::mutex> l(statsLock);
    ++(stats.*count);
    if (ssim < stats.worstSsim) {
        stats.worstSsim = ssim;
        stats.worstPath = rel;
    }
}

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
        recordStat(rel, &CompactStats::exact);
        return encodePalette(exact->indices, exact->palette, w, h, settings.deflate);
    }
    if (std::optional<Paletted> q = quantised(rgba, w, h)) {
        clearClearPixels(*q);
        Likeness like = compareRgba(rgba, q->rgba(), w, h);
        if (like.ssim >= kSameLook) {
            recordStat(rel, &CompactStats::palette, like.ssim);
            return encodePalette(q->indices, q->palette, w, h, settings.deflate);
        }
    }
    recordStat(rel, &CompactStats::truecolour);
    return encodeTruecolour(rgba, w, h, settings.deflate);
}

// The base of `rel` once it is stored; nothing when `rel` has none or its
// base gave nothing to borrow from.
std::optional<Stored> baseOf(const std::string& rel) {
    auto named = settings.bases.find(rel);
    if (named == settings.bases.end()) return std::nullopt;
    std::unique_lock<std::mutex> l(storedLock);
    Stored& base = storedBases[named->second];
    storedReady.wait(l, [&] { return base.ready; });
    if (!base.available) return std::nullopt;
    return base;
}

void publish(const std::string& rel, Stored stored) {
    {
        std::lock_guard<std::mutex> l(storedLock);
        Stored& entry = storedBases[rel];
        if (entry.ready) return;
        entry = std::move(stored);
        entry.ready = true;
    }
    storedReady.notify_all();
}

bool isBase(const std::string& rel) {
    for (const auto& [picture, base] : settings.bases)
        if (base == rel) return true;
    return false;
}

// The borrowing file of `rel` over `base`, when it is as alike to the drawing
// as a quantised picture must be. A drawing the same as the base's takes the
// base's colours, so the two show exactly alike.
std::optional<std::vector<uint8_t>> borrowing(const std::string& rel, const Stored& base, int w,
                                              int h, const std::vector<uint8_t>& rgba,
                                              const std::string& drawn) {
    int bw = 0, bh = 0;
    std::optional<Paletted> indices = readPaletted(base.file, bw, bh);
    if (!indices || bw != w || bh != h) return std::nullopt;
    if (drawn != base.drawn) indices->palette = paletteOver(*indices, rgba);
    Likeness like = compareRgba(rgba, indices->rgba(), w, h);
    if (like.ssim < kSameLook) return std::nullopt;
    recordStat(rel, &CompactStats::borrowing, like.ssim);
    return engine::BorrowedPalette::make(base.root, w, h, indices->palette);
}

}  // namespace

void setCompactSettings(const CompactSettings& s) {
    settings = s;
}

void pictureJobEnded(const std::string& path) {
    if (isBase(path)) publish(path, Stored{});
}

void writePicture(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
    const std::string root = settings.pack + "/";
    const std::string rel =
        path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path;
    if (!settings.drawn.empty()) writeDrawn(fs::path(settings.drawn) / rel, w, h, rgba);
    const std::string drawn = key(w, h, rgba);
    const bool base = isBase(rel);
    if (std::optional<Stored> from = baseOf(rel)) {
        if (std::optional<std::vector<uint8_t>> file = borrowing(rel, *from, w, h, rgba, drawn)) {
            writeFile(path, *file);
            if (base) publish(rel, *from);
            return;
        }
    }
    if (settings.bases.count(rel)) recordStat(rel, &CompactStats::notBorrowing);
    std::vector<uint8_t> file;
    fs::path cached;
    if (!settings.cache.empty()) cached = fs::path(settings.cache) / drawn;
    if (cached.empty() || !readFile(cached, file) || file.empty()) {
        file = compacted(rel, w, h, rgba);
        if (!cached.empty()) writeFile(cached, file);
    } else {
        markUsed(cached);
        recordStat(rel, &CompactStats::cached);
    }
    writeFile(path, file);
    if (base) publish(rel, Stored{true, true, rel, file, drawn});
}

CompactStats compactStats() {
    std::lock_guard<std::mutex> l(statsLock);
    return stats;
}

}  // namespace ag
