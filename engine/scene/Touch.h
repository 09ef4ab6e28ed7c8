#pragma once
// One finger on the screen, in design points.

#include "engine/base/Geometry.h"

namespace engine {

class Touch {
public:
    Touch(int id, Vec2 viewLocation, Vec2 location)
        : id_(id), view_(viewLocation), location_(location), previous_(location) {}
    int id() const { return id_; }
    // In the view's pixels, origin top-left, as the host reported it.
    Vec2 locationInView() const { return view_; }
    // In design space, origin bottom-left.
    Vec2 location() const { return location_; }
    Vec2 previousLocation() const { return previous_; }

    void moveTo(Vec2 viewLocation, Vec2 location) {
        previous_ = location_;
        view_ = viewLocation;
        location_ = location;
    }

private:
    int id_;
    Vec2 view_;
    Vec2 location_;
    Vec2 previous_;
};

}  // namespace engine
