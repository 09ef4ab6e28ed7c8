#pragma once
// Two-tier touch dispatch. Targeted handlers (menus, scroll views) see each touch
// first, one at a time; a handler that claims a touch takes it away from the
// layers. The layers of the running scene then receive the remaining touches as
// a set. While the director runs a transition no touch is delivered.

#include <map>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Touch.h"

namespace engine {

class Node;
class Scene;
class TouchLayer;

class TouchTarget {
public:
    virtual ~TouchTarget() = default;
    // True to follow this touch to its end. A claiming target also takes the
    // touch away from the layers.
    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch* touch) = 0;
    virtual void touchEnded(Touch* touch) = 0;
    virtual void touchCancelled(Touch* touch) { touchEnded(touch); }
    virtual bool claimsTouches() const = 0;
    // The node whose scene must be running for the target to be asked.
    virtual Node* touchOwner() = 0;
    // Lower numbers are asked first.
    virtual int touchPriority() const { return 0; }
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// A touch as a host reports it: an id and a position in view pixels.
struct TouchInput {
    int id;
    Vec2 viewLocation;
};

// What the dispatcher asks of whoever runs the scenes (the director).
class TouchStage {
public:
    virtual Scene* runningScene() const = 0;
    virtual bool isTransitioning() const = 0;
    // A view location (pixels, origin top-left) into design space.
    virtual Vec2 convertToGL(Vec2 viewPoint) const = 0;

protected:
    ~TouchStage() = default;
};

class TouchDispatcher {
public:
    static TouchDispatcher& instance();
    // Without a stage no scene runs and no touch is delivered.
    void setStage(const TouchStage* stage) { stage_ = stage; }

    void addTarget(TouchTarget* target);
    void removeTarget(TouchTarget* target);
    // Every live layer registers itself; flags decide what it receives.
    void addLayer(TouchLayer* layer);
    void removeLayer(TouchLayer* layer);

    void dispatch(TouchPhase phase, const std::vector<TouchInput>& touches);
    void dispatchBackKey();
    // Forgets touches in flight (after a transition or when the app is paused).
    void cancelAll();

private:
    struct Live {
        std::unique_ptr<Touch> touch;
        std::vector<TouchTarget*> followers;
        bool claimed = false;
    };
    bool isTargetLive(TouchTarget* t) const;
    std::vector<TouchLayer*> runningLayers() const;

    const TouchStage* stage_ = nullptr;
    std::vector<TouchTarget*> targets_;
    std::vector<TouchLayer*> layers_;
    std::map<int, Live> live_;
};

}  // namespace engine
