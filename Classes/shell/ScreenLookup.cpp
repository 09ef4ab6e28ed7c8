/*
 * Keeps the installed table of screens in one static vector and scans it from the front, so the
 * first row wins for a duplicate name; before install() every name is unknown.
 */
#include "Classes/shell/ScreenLookup.h"

namespace ScreenLookup {

namespace {
std::vector<Entry>& installed() {
    static std::vector<Entry> screens;
    return screens;
}
}  // namespace

void install(std::vector<Entry> screens) {
    installed() = std::move(screens);
}

const Entry* find(const std::vector<Entry>& screens, const std::string& name) {
    for (const Entry& e : screens)
        if (name == e.name) return &e;
    return nullptr;
}

engine::Scene* makeScene(const std::string& name) {
    const Entry* e = find(installed(), name);
    return e ? e->scene() : nullptr;
}

bool has(const std::string& name) {
    return find(installed(), name) != nullptr;
}

}  // namespace ScreenLookup
