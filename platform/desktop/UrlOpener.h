#pragma once
// Opens a web page in the system's browser by starting `xdg-open URL` directly,
// with the URL as one argument and no shell in between, so its text cannot
// change the command. Only http and https pages are opened.

#include <sys/types.h>

#include <string>
#include <vector>

namespace desktop {

// An http:// or https:// URL with a host part and no spaces or control characters.
bool isOpenableUrl(const std::string& url);

class UrlOpener {
public:
    // `program` is looked up on PATH; tests put a recorder in its place.
    explicit UrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // False (with one log line) for a refused URL or when the program cannot start.
    bool open(const std::string& url);
    // Collects children that have finished; open() does this too.
    void reap();
    size_t running() const { return children_.size(); }

private:
    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace desktop
