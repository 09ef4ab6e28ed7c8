/*
 * Keeps a folder of numbered pictures and their small copies in step, with the file names as the
 * only index. A scan yields records holding both paths, and the functions that load, remove and
 * restore work from such a record without scanning again. The picture is the master: failing to
 * read, delete or rewrite it is reported as a failure, while a lost thumbnail can be rebuilt from
 * it.
 */
#include "Classes/services/KeepsakeAlbum.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

#include "Classes/services/Keepsakes.h"
#include "engine/base/FileSystem.h"

namespace fs = std::filesystem;

namespace KeepsakeAlbum {

namespace {
constexpr const char* kPictureEnd = ".png";
constexpr const char* kThumbnailEnd = ".thumb.png";

bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The number of "<digits><end>", or 0.
long numberOf(const std::string& name, const std::string& end) {
    if (!endsWith(name, end)) return 0;
    const std::string digits = name.substr(0, name.size() - end.size());
    // Nine digits at most keep the value inside a 32-bit long. The digit test also stops
    // "012.thumb.png" from passing as a picture: with ".png" cut off, "012.thumb" is left.
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::strtol(digits.c_str(), nullptr, 10);
}

// What a write in progress leaves for a moment (FileSystem::replaceFile writes
// beside the name, then renames), and hidden files: never ours to judge.
bool temporary(const std::string& name) {
    return endsWith(name, ".saving") || (!name.empty() && name[0] == '.');
}

// An unreadable time counts as the oldest possible, so such a thumbnail loses to a picture whose
// time can be read and is rebuilt.
fs::file_time_type modified(const std::string& path) {
    std::error_code ec;
    fs::file_time_type t = fs::last_write_time(path, ec);
    return ec ? fs::file_time_type::min() : t;
}

bool decodeFile(const std::string& path, engine::Image& out, std::string& why) {
    std::vector<unsigned char> bytes;
    if (!engine::FileSystem::readFile(path, bytes)) {
        why = "cannot be read";
        return false;
    }
    return engine::Image::decode(bytes.data(), bytes.size(), out, &why);
}
}  // namespace

std::string thumbnailPathOf(const std::string& picture) {
    // Expects a path ending in ".png": the last four characters are cut unchecked, so "012.png"
    // gives "012.thumb.png".
    return picture.substr(0, picture.size() - std::string(kPictureEnd).size()) + kThumbnailEnd;
}

std::vector<Keepsake> list(std::vector<std::string>* foreign) {
    const std::string dir = Keepsakes::folder();
    std::vector<Keepsake> found;
    std::set<long> pictures;
    // Held back until the scan is over, because directory order is unspecified and a thumbnail can
    // turn up before its picture.
    std::vector<std::pair<long, std::string>> thumbnails;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list instead of an exception.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string path = it->path().string();
        std::error_code typeError;
        const bool file = it->is_regular_file(typeError);
        // Number 0 means no match, so "000.png" ends up among the foreign files, as does a
        // directory named like a keepsake.
        if (long n = numberOf(name, kThumbnailEnd); n > 0 && file) {
            thumbnails.push_back({n, path});
        } else if (long p = numberOf(name, kPictureEnd); p > 0 && file) {
            found.push_back({p, path, thumbnailPathOf(path)});
            pictures.insert(p);
        } else if (!temporary(name) && foreign) {
            foreign->push_back(path);
        }
    }
    // Left by a keepsake that went (the newest 30 rule, or a delete cut short).
    for (const auto& [n, path] : thumbnails)
        if (!pictures.count(n)) fs::remove(path, ec);
    std::sort(found.begin(), found.end(),
              [](const Keepsake& a, const Keepsake& b) { return a.number > b.number; });
    if (foreign) std::sort(foreign->begin(), foreign->end());
    return found;
}

engine::Image shrink(const engine::Image& picture, int by) {
    engine::Image out;
    if (picture.empty() || by < 1) return out;
    // Rounds down, so 643 pixels shrunk by 4 give 160 and the last 3 columns are dropped. A side
    // shorter than one block still gives one pixel, and the bounds in the inner loops then cut
    // that block short.
    out.width = std::max(1, picture.width / by);
    out.height = std::max(1, picture.height / by);
    out.rgba.assign(size_t(out.width) * out.height * 4, 0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            unsigned long sum[4] = {0, 0, 0, 0};
            int count = 0;
            for (int dy = 0; dy < by && y * by + dy < picture.height; ++dy)
                for (int dx = 0; dx < by && x * by + dx < picture.width; ++dx) {
                    const unsigned char* p =
                        &picture.rgba[(size_t(y * by + dy) * picture.width + x * by + dx) * 4];
                    // Colour is weighted by alpha. One opaque red pixel and three clear ones sum
                    // to 65025 red and 255 alpha: red stays 255025 / 255 = 255, and alpha becomes
                    // 255 / 4 = 63.
                    for (int c = 0; c < 3; ++c) sum[c] += unsigned(p[c]) * p[3];
                    sum[3] += p[3];
                    ++count;
                }
            unsigned char* o = &out.rgba[(size_t(y) * out.width + x) * 4];
            // A fully clear block would divide by zero here; it keeps the zeros it was filled
            // with.
            if (sum[3] > 0)
                for (int c = 0; c < 3; ++c) o[c] = static_cast<unsigned char>(sum[c] / sum[3]);
            o[3] = static_cast<unsigned char>(sum[3] / count);
        }
    return out;
}

Thumbnail thumbnailOf(const Keepsake& keepsake) {
    Thumbnail t;
    std::string why;
    const bool onDisk = engine::FileSystem::exists(keepsake.thumbnail);
    // Equal times count as fresh, since both files can be written within one clock tick. The
    // decode comes last, so a stale thumbnail is never opened.
    if (onDisk && modified(keepsake.thumbnail) >= modified(keepsake.picture) &&
        decodeFile(keepsake.thumbnail, t.image, why))
        return t;
    // Drops whatever a failed decode left, so the image is empty if the picture cannot be read
    // either.
    t.image = engine::Image{};
    engine::Image full;
    if (!decodeFile(keepsake.picture, full, why)) {
        t.problem = "keepsake cannot be shown: " + keepsake.picture + " (" + why + ")";
        return t;
    }
    t.image = shrink(full, kThumbnailShrink);
    std::string writeWhy;
    // The image is returned whether or not it could be saved. Making a first thumbnail is silent;
    // replacing a stale or unreadable one is reported.
    if (!t.image.savePng(keepsake.thumbnail, &writeWhy))
        t.problem = "keepsake thumbnail cannot be kept: " + keepsake.thumbnail + " (" + writeWhy +
                    "); made again next time";
    else if (onDisk)
        t.problem = "keepsake thumbnail made again: " + keepsake.thumbnail;
    return t;
}

bool remove(const Keepsake& keepsake, Removed& out, std::string* why) {
    // Filled locally and moved to the caller only once the picture is deleted, so a failure leaves
    // the caller's copy alone.
    Removed taken;
    taken.keepsake = keepsake;
    if (!engine::FileSystem::readFile(keepsake.picture, taken.picture)) {
        if (why) *why = "cannot be read";
        return false;
    }
    // The result is ignored because a keepsake may have no thumbnail yet; restore writes one only
    // when there are bytes.
    engine::FileSystem::readFile(keepsake.thumbnail, taken.thumbnail);
    std::error_code ec;
    // Deleting a file that does not exist returns false without setting an error, hence the
    // separate "already gone".
    if (!fs::remove(keepsake.picture, ec) || ec) {
        if (why) *why = ec ? ec.message() : "already gone";
        return false;
    }
    fs::remove(keepsake.thumbnail, ec);
    out = std::move(taken);
    return true;
}

bool restore(const Removed& removed, std::string* why) {
    if (!engine::FileSystem::replaceFile(removed.keepsake.picture, removed.picture.data(),
                                         removed.picture.size(), why))
        return false;
    // Written after the picture, so it is no older and counts as its thumbnail.
    if (!removed.thumbnail.empty())
        engine::FileSystem::replaceFile(removed.keepsake.thumbnail, removed.thumbnail.data(),
                                        removed.thumbnail.size());
    // A thumbnail that could not be written does not count as failure, as thumbnailOf makes it
    // again.
    return true;
}

}  // namespace KeepsakeAlbum
