/*
 * Holds the one exporter the host installs and passes each copy request on to it; with an empty
 * exporter, available() is false and request() does nothing.
 */
#include "Classes/services/KeepsakeCopy.h"

#include <cstdio>
#include <utility>

namespace KeepsakeCopy {

namespace {
Export& installed() {
    static Export e;
    return e;
}
}  // namespace

void install(Export exporter) {
    installed() = std::move(exporter);
}

bool available() {
    return bool(installed());
}

void request(const std::string& picture, long number) {
    if (installed()) installed()(picture, number);
}

std::string copyName(long number) {
    char name[48];
    std::snprintf(name, sizeof name, "Tressoria-%03ld.png", number);
    return name;
}

}  // namespace KeepsakeCopy
