#include "engine/base/FileSystem.h"

#include <sys/stat.h>

#include <cstdio>

namespace engine {
namespace FileSystem {

namespace {
std::string& root() {
    static std::string r;
    return r;
}
std::string& writable() {
    static std::string w;
    return w;
}
std::string withoutTrailingSlash(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}
}  // namespace

void setAssetRoot(const std::string& dir) {
    root() = withoutTrailingSlash(dir);
}
const std::string& assetRoot() {
    return root();
}

std::string fullPath(const std::string& path) {
    if (path.empty() || path[0] == '/' || root().empty()) return path;
    return root() + "/" + path;
}

void setWritablePath(const std::string& dir) {
    writable() = withoutTrailingSlash(dir);
}
const std::string& writablePath() {
    return writable();
}

bool readFile(const std::string& fullPath, std::vector<unsigned char>& out) {
    out.clear();
    FILE* f = std::fopen(fullPath.c_str(), "rb");
    if (!f) return false;
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool exists(const std::string& fullPath) {
    struct stat st;
    return ::stat(fullPath.c_str(), &st) == 0;
}

}  // namespace FileSystem
}  // namespace engine
