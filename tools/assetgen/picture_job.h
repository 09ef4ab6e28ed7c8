// The common shape of a picture job: a canvas of a size, drawn on, saved as PNG.
#pragma once
#include <functional>
#include <string>

#include "gfx.h"
#include "jobs.h"

namespace ag {

using Draw = std::function<void(Canvas&)>;

inline void pic(Jobs& j, const std::string& path, int w, int h, Draw d) {
    j.push_back({path, [w, h, d](const std::string& out) {
                     Canvas c(w, h);
                     d(c);
                     c.save(out);
                 }});
}

}  // namespace ag
