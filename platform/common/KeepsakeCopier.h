#pragma once
// Keeps a copy of one of her keepsakes outside the game, for the hosts that
// can: the file goes whole into a folder of the host's choosing.

#include <string>

namespace hostui {

// Copies `picture` to `folder`/`name` (the folder made if needed), whole or not
// at all, never over another file: a different one of that name stays and the
// copy is "name-2", "name-3", ...; the same picture already there is the copy.
// Returns the copy's path, or "" with `why` set.
std::string copyKeepsake(const std::string& picture, const std::string& folder,
                         const std::string& name, std::string& why);

// The user's pictures folder: what `xdg-user-dir PICTURES` answers, else the
// home folder (else the current one).
std::string picturesFolder();

}  // namespace hostui
