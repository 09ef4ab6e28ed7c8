#pragma once
// Opens a web page in the system's browser through SDL_OpenURL (on Linux it runs
// xdg-open with the URL as one argument, no shell in between). Only http and
// https pages with a host and no spaces or control characters are opened.

#include <functional>
#include <string>

namespace desktop {

// An http:// or https:// URL with a host part and no spaces or control characters.
bool isOpenableUrl(const std::string& url);

class UrlOpener {
public:
    // `launch` opens an accepted URL and answers whether it could (tests record).
    using Launch = std::function<bool(const std::string& url, std::string& error)>;
    UrlOpener();
    explicit UrlOpener(Launch launch) : launch_(std::move(launch)) {}

    // False (with one log line) for a refused URL or when no browser could start.
    bool open(const std::string& url);

private:
    Launch launch_;
};

}  // namespace desktop
