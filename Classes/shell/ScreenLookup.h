#pragma once
// Screens by class name, for changes of screen by name. The table of every screen
// lives above the shell, which installs it here at start, so a mechanic or the
// shell can name a screen without including it.

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace ScreenLookup {

struct Entry {
    const char* name;
    engine::Scene* (*scene)();
};

// Replaces the installed table; the app installs it before the first screen.
void install(std::vector<Entry> screens);

// The row of the named screen in a table; null when it has none.
const Entry* find(const std::vector<Entry>& screens, const std::string& name);

// A new scene of the named screen through its scene wrapper; null when unknown.
engine::Scene* makeScene(const std::string& name);
bool has(const std::string& name);

}  // namespace ScreenLookup
