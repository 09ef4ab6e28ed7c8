/*
 * Resolves asset paths, reads whole files and replaces files in one step through POSIX calls. The
 * two directories are shared state, empty until set, and are stored without trailing slashes so
 * that callers can append "/name". Reading and writing take paths as given, so a relative asset
 * path must go through fullPath first.
 */
#include "engine/base/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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
// "/data//" becomes "/data", while a lone "/" is kept.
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

// On a read error out still holds the bytes read before it.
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
    // True for directories as well, and false whenever stat fails, whatever the cause.
    return ::stat(fullPath.c_str(), &st) == 0;
}

bool replaceFile(const std::string& fullPath, const unsigned char* data, size_t size,
                 std::string* error) {
    // Beside the target, so the rename stays within one file system, where it swaps the name in a
    // single step.
    const std::string temp = fullPath + ".saving";
    auto fail = [&](const char* step, int fd) {
        // Saved first, since close and unlink may overwrite errno.
        int err = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        if (error) *error = std::string(step) + ": " + std::strerror(err);
        return false;
    };
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create", -1);
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so one is chosen for the message.
            if (n == 0) errno = ENOSPC;
            return fail("cannot write", fd);
        }
        done += static_cast<size_t>(n);
    }
    // Synced before the rename: after a crash the name holds the old file or
    // the whole new one, never a torn one.
    if (::fsync(fd) != 0 && errno != EINVAL) return fail("cannot sync", fd);
    // After close the descriptor must not be closed again, even on failure, hence the -1.
    if (::close(fd) != 0) return fail("cannot close", -1);
    if (::rename(temp.c_str(), fullPath.c_str()) != 0) return fail("cannot rename", -1);
    return true;
}

}  // namespace FileSystem
}  // namespace engine
