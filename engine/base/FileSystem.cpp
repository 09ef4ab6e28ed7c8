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

bool readAsset(const std::string& path, std::vector<unsigned char>& out) {
    return readFile(fullPath(path), out);
}

bool exists(const std::string& fullPath) {
    struct stat st;
    // True for directories as well, and false whenever stat fails, whatever the cause.
    return ::stat(fullPath.c_str(), &st) == 0;
}

namespace {
bool failWith(const char* step, int err, std::string* error) {
    if (error) *error = std::string(step) + ": " + std::strerror(err);
    return false;
}

// Writes `size` bytes to `temp`, which must not exist yet (a link there is not
// followed), checking every write and the close and syncing before it returns:
// whatever name it is then given holds the whole file after a crash too. A
// failure removes it and leaves `error` set.
bool writeTemporary(const std::string& temp, const unsigned char* data, size_t size,
                    std::string* error) {
    // Only a file this call made is removed; whatever held the name stays.
    auto fail = [&](const char* step, int fd) {
        int err = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return failWith(step, err, error);
    };
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return failWith("cannot create", errno, error);
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return fail("cannot write", fd);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 && errno != EINVAL) return fail("cannot sync", fd);
    if (::close(fd) != 0) return fail("cannot close", -1);
    return true;
}

}  // namespace

std::string temporaryName(const std::string& fullPath) {
    return fullPath + ".saving";
}

bool replaceFile(const std::string& fullPath, const unsigned char* data, size_t size,
                 std::string* error) {
    const std::string temp = temporaryName(fullPath);
    ::unlink(temp.c_str());  // what a killed save left
    if (!writeTemporary(temp, data, size, error)) return false;
    if (::rename(temp.c_str(), fullPath.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return failWith("cannot rename", err, error);
    }
    return true;
}

bool createFile(const std::string& fullPath, const unsigned char* data, size_t size,
                std::string* error) {
    const std::string temp = temporaryName(fullPath);
    if (!writeTemporary(temp, data, size, error)) return false;
    // A hard link never replaces its target's name. The browser's file system
    // has none (EMLINK), and there the name is checked just before the rename
    // instead (nothing else writes in that folder while the game does).
    int err = 0;
    if (::link(temp.c_str(), fullPath.c_str()) != 0) {
        err = errno;
        if (err == EMLINK || err == ENOSYS || err == EPERM || err == EOPNOTSUPP) {
            struct stat st;
            if (::lstat(fullPath.c_str(), &st) == 0)
                err = EEXIST;
            else if (::rename(temp.c_str(), fullPath.c_str()) == 0)
                return true;
            else
                err = errno;
        }
    }
    ::unlink(temp.c_str());
    return err == 0 || failWith(err == EEXIST ? "already there" : "cannot link", err, error);
}

}  // namespace FileSystem
}  // namespace engine
