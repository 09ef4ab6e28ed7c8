#pragma once
// Each girl's hair colour, wherever her hair is drawn after the girl choice: the
// style cards, the styling screens' hair pictures and the showcase's looks come
// in one drawing per colour, and so does the styling screens' back of her body,
// in her skin. The twins (girls 2 and 3) share theirs, drawn under the pictures'
// own names; girl 1's dark hair and skin are the same set of pictures under
// "girl1/".

#include <string>

namespace HairColour {

// The drawing of the hair picture `path` in `girl`'s colour; `path` itself for a
// girl number outside 1 to 3.
std::string picture(const std::string& path, int girl);

}  // namespace HairColour
