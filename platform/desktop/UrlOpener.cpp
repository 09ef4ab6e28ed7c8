#include "platform/desktop/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/base/Log.h"

extern char** environ;

namespace desktop {

namespace {

bool startsWithNoCase(const std::string& text, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool isOpenableUrl(const std::string& url) {
    size_t rest;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/') return false;  // no host
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

UrlOpener::~UrlOpener() {
    reap();
}

void UrlOpener::reap() {
    auto done = [](pid_t pid) {
        int status = 0;
        return ::waitpid(pid, &status, WNOHANG) != 0;  // finished, or not ours any more
    };
    children_.erase(std::remove_if(children_.begin(), children_.end(), done), children_.end());
}

bool UrlOpener::open(const std::string& url) {
    reap();
    if (!isOpenableUrl(url)) {
        engine::log("openURL: refused %s (only http and https pages open)", url.c_str());
        return false;
    }
    std::vector<char*> argv = {const_cast<char*>(program_.c_str()), const_cast<char*>(url.c_str()),
                               nullptr};
    pid_t pid = 0;
    int err = ::posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        engine::log("openURL: cannot start %s: %s", program_.c_str(), std::strerror(err));
        return false;
    }
    children_.push_back(pid);
    return true;
}

}  // namespace desktop
