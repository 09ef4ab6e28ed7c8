/*
 * Checks a URL by its text alone and passes it to a launcher function, SDL_OpenURL by default.
 * open() runs isOpenableUrl() first, so a refused URL never reaches the launcher.
 */
#include "platform/desktop/UrlOpener.h"

#include <SDL.h>

#include <cctype>
#include <cstring>

#include "engine/base/Log.h"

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
    // As unsigned values, bytes from 0x80 up pass; as negative chars they would be refused.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

UrlOpener::UrlOpener()
    : launch_([](const std::string& url, std::string& error) {
          if (SDL_OpenURL(url.c_str()) == 0) return true;
          error = SDL_GetError();
          return false;
      }) {}

bool UrlOpener::open(const std::string& url) {
    if (!isOpenableUrl(url)) {
        engine::log("openURL: refused %s (only http and https pages open)", url.c_str());
        return false;
    }
    std::string error;
    if (!launch_(url, error)) {
        engine::log("openURL: cannot open %s (%s)", url.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace desktop
