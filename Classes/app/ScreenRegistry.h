#pragma once
// The screens by class name, for the launch hook, for scene changes by name and
// for the entry's first-screen choice (a host's --start).

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace ScreenRegistry {

// A new scene of the named screen through its scene wrapper; null when unknown.
engine::Scene* makeScene(const std::string& name);
bool has(const std::string& name);
std::vector<std::string> names();

// The screen the launch hook runs first ("MainScene" unless a host changes it).
void setFirstScreen(const std::string& name);
const std::string& firstScreen();

}  // namespace ScreenRegistry
