#pragma once
// The table of every screen, by class name, for the launch hook and the entry's
// first-screen choice (a host's --start); installed into the shell's lookup so
// screens and mechanics change screen by name.

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace ScreenRegistry {

// Hands the table to the shell's lookup; the entry does it at every start.
void install();

// A new scene of the named screen through its scene wrapper; null when unknown.
engine::Scene* makeScene(const std::string& name);
bool has(const std::string& name);
std::vector<std::string> names();

// The screen the launch hook runs first ("MainScene" unless a host changes it).
void setFirstScreen(const std::string& name);
const std::string& firstScreen();

}  // namespace ScreenRegistry
