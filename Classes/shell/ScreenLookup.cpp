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

engine::Scene* makeScene(const std::string& name) {
    for (const Entry& e : installed())
        if (name == e.name) return e.scene();
    return nullptr;
}

bool has(const std::string& name) {
    for (const Entry& e : installed())
        if (name == e.name) return true;
    return false;
}

}  // namespace ScreenLookup
