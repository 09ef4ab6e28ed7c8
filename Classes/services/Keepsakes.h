#pragma once
// Keepsakes of finished girls: pictures of the showcase kept in "keepsakes/" of the
// writable directory as 001.png, 002.png, ..., the newest 30 of them.
//
// A keepsake is a plain file (not a link) named by a number of any width and
// ".png"; the higher the number, the newer. Anything else bearing such a number
// (a folder, a link, a temporary name left by a killed save) is not listed nor
// ever removed, but no keepsake takes its number: every name a save takes is
// past every number in the folder, so the album and the keep-30 rule see it.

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

// The path of every keepsake, oldest first ([] when there is no folder).
std::vector<std::string> list();

// The path the next keepsake would take: one past the highest number named
// in the folder, at least three digits wide; "" (one log line) when the
// folder cannot be read.
std::string nextPath();

// Deletes the keepsake at `path`, one of list(); false, with one log line
// naming it and why, for any other path or when it cannot be removed.
bool remove(const std::string& path);

// Draws `screen` (placed as it is on the screen) without `leaveOut`, which are
// visible again afterwards, into the next numbered picture (see store).
std::string save(engine::Node* screen, const std::vector<engine::Node*>& leaveOut);

// Writes `picture` as a new keepsake at nextPath(). The file appears whole or
// not at all, and never over anything already in the folder. Then only the
// newest kKept keepsakes stay. Returns the picture's path, or "" (and one log
// line naming it and why) when it could not be saved; the keepsakes already
// there are then as they were.
std::string store(const engine::Image& picture);

}  // namespace Keepsakes
