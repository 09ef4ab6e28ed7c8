#pragma once
// Keepsakes of finished girls: pictures of the showcase kept in "keepsakes/" of the
// writable directory as 001.png, 002.png, ..., the newest 30 of them.

#include <string>
#include <vector>

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace Keepsakes {

constexpr int kKept = 30;

// The writable directory followed by "/keepsakes".
std::string folder();

// Draws `screen` (placed as it is on the screen) without `leaveOut`, which are
// visible again afterwards, into the next numbered picture (see store).
std::string save(engine::Node* screen, const std::vector<engine::Node*>& leaveOut);

// Writes `picture` as the next numbered keepsake. The file appears whole or not
// at all: it is written under a temporary name and renamed into place. Then only
// the newest kKept pictures stay. Returns the picture's path, or "" (and one log
// line naming it and why) when it could not be saved.
std::string store(const engine::Image& picture);

}  // namespace Keepsakes
