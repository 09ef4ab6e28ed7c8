#pragma once
// Keeping a copy of a keepsake outside the game, as the host offers it (the
// window writes to the pictures folder, the browser downloads, the driver writes
// to the folder it was given). The host stands its parental gate before it;
// a host that offers none leaves the album without the button.

#include <functional>
#include <string>

namespace KeepsakeCopy {

// `picture` is the keepsake's full path, `number` its number (for the copy's name).
using Export = std::function<void(const std::string& picture, long number)>;

void install(Export exporter);  // empty: none
bool available();
// Asks the host; nothing happens without one.
void request(const std::string& picture, long number);

// "Tressoria-005.png" for keepsake 5: the name a copy goes by.
std::string copyName(long number);

}  // namespace KeepsakeCopy
