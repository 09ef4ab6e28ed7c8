/*
 * Maps screen names to the functions that make their scenes, and remembers which screen runs
 * first. Lookups walk one table built on first use, so the name a screen declares as kName is the
 * one callers must pass.
 */
#include "Classes/ScreenRegistry.h"

#include "Classes/HairStyleScene.h"
#include "Classes/MainScene.h"
#include "Classes/MakeUpScene.h"

namespace ScreenRegistry {

namespace {
struct Entry {
    const char* name;
    engine::Scene* (*scene)();
};

template <class T>
Entry entry() {
    // Stores the address of T::scene without calling it; a scene is made only when makeScene finds
    // the row.
    return {T::kName, &T::scene};
}

const std::vector<Entry>& table() {
    static const std::vector<Entry> t = {entry<MainScene>(), entry<HairStyleScene>(),
                                         entry<MakeUpScene>()};
    return t;
}

std::string& first() {
    static std::string f = MainScene::kName;
    return f;
}
}  // namespace

engine::Scene* makeScene(const std::string& name) {
    for (const Entry& e : table())
        if (name == e.name) return e.scene();
    return nullptr;
}

bool has(const std::string& name) {
    for (const Entry& e : table())
        if (name == e.name) return true;
    return false;
}

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const Entry& e : table()) out.push_back(e.name);
    return out;
}

void setFirstScreen(const std::string& name) {
    first() = name;
}
const std::string& firstScreen() {
    return first();
}

}  // namespace ScreenRegistry
