#pragma once

namespace engine {

// A rectangle of a picture's whole pixels, origin top-left: a strip of its
// cover, or one of its opaque cores.
struct CoverBox {
    int x = 0, y = 0, w = 0, h = 0;
};

}  // namespace engine
