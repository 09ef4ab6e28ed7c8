#include "cache_prune.h"

#include <system_error>

namespace ag {

namespace fs = std::filesystem;

namespace {
// The names compact.cpp gives: a key ending "-q.png" or "-t.png", and those
// with ".part" and a number while being written.
bool ours(const std::string& name) {
    auto ends = [&](const char* end) {
        const std::string e(end);
        return name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    return ends("-q.png") || ends("-t.png") || name.find(".png.part") != std::string::npos;
}
}  // namespace

void markUsed(const fs::path& entry) {
    std::error_code ec;  // a cache that cannot be touched still serves
    fs::last_write_time(entry, fs::file_time_type::clock::now(), ec);
}

int pruneCache(const std::string& dir, std::chrono::hours keep, fs::file_time_type now) {
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || !ours(it->path().filename().string())) continue;
        const fs::file_time_type used = fs::last_write_time(it->path(), ec);
        if (ec || now - used <= keep) continue;
        if (fs::remove(it->path(), ec)) ++removed;
    }
    return removed;
}

}  // namespace ag
