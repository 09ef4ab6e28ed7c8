/*
 * Keeps a table pairing each screen's class name with the function that makes its scene, and the
 * name of the screen to run first. install() shares the table with the shell's lookup, and
 * makeScene() and has() search it with that lookup's find().
 */
#include "Classes/app/ScreenRegistry.h"

#include "Classes/screens/AlbumScene.h"
#include "Classes/screens/CharacterSelectionScene.h"
#include "Classes/screens/HairSelectionScene.h"
#include "Classes/screens/HairStyle2Scene.h"
#include "Classes/screens/HairStyle3Scene.h"
#include "Classes/screens/HairStyleScene.h"
#include "Classes/screens/LastScene.h"
#include "Classes/screens/LoadingScene.h"
#include "Classes/screens/MainScene.h"
#include "Classes/screens/MakeUpScene.h"
#include "Classes/shell/ScreenLookup.h"

namespace ScreenRegistry {

namespace {
using Entry = ScreenLookup::Entry;

// T must offer kName and a static scene(). Only the function's address is taken, so filling the
// table builds no screen.
template <class T>
Entry entry() {
    return {T::kName, &T::scene};
}

// The order matters beyond listing: AppEntry::stop() makes the first row the first screen again.
const std::vector<Entry>& table() {
    // One row a screen, in the order of a play-through.
    static const std::vector<Entry> t = {
        entry<MainScene>(),          entry<LoadingScene>(),   entry<CharacterSelectionScene>(),
        entry<HairSelectionScene>(), entry<HairStyleScene>(), entry<HairStyle2Scene>(),
        entry<HairStyle3Scene>(),    entry<MakeUpScene>(),    entry<LastScene>(),
        entry<AlbumScene>(),  // beside the chain: from the title and the showcase
    };
    return t;
}

std::string& first() {
    static std::string f = MainScene::kName;
    return f;
}
}  // namespace

void install() {
    ScreenLookup::install(table());
}

engine::Scene* makeScene(const std::string& name) {
    const Entry* e = ScreenLookup::find(table(), name);
    // The scene function runs only for a name that was found, and each call runs it anew.
    return e ? e->scene() : nullptr;
}

bool has(const std::string& name) {
    return ScreenLookup::find(table(), name) != nullptr;
}

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const Entry& e : table()) out.push_back(e.name);
    return out;
}

// Stored unchecked; AppEntry::start() asks has() before it calls this.
void setFirstScreen(const std::string& name) {
    first() = name;
}
const std::string& firstScreen() {
    return first();
}

}  // namespace ScreenRegistry
