#pragma once
// Runs one scene at a time, steps the clock, hands the tree to the renderer and
// changes scenes through a fade via black.

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

class Node;
class Renderer;

class Director : public TouchStage {
public:
    static Director& instance();

    // --- the drawing view --------------------------------------------------------------
    // Attaches the host's drawing surface (pixels); until then hasView() is false.
    void setView(float frameWidth, float frameHeight);
    bool hasView() const { return hasView_; }
    // A re-created surface may change size; the design resolution stays.
    void setFrameSize(float frameWidth, float frameHeight);
    Size frameSize() const { return frame_; }
    // The part of the frame (view pixels, origin top-left) the design space is
    // drawn into and touches map from; the rest shows `bars`. A host sets it to
    // keep the design's aspect in a window of another shape. An empty area (the
    // default) is the whole frame.
    void setViewArea(Rect area, Color4B bars);
    Rect viewArea() const;
    // Policy 0 stretches: x and y scale separately, the whole design space visible.
    void setDesignResolution(float width, float height, int policy);
    Size designSize() const { return design_; }
    int resolutionPolicy() const { return policy_; }
    // The window size in design points.
    Size winSize() const { return design_; }
    // A view location (pixels, origin top-left) into design space (origin bottom-left).
    Vec2 convertToGL(Vec2 viewPoint) const override;
    // And back, for hosts that script touches in design points.
    Vec2 convertToView(Vec2 designPoint) const;
    void setProjection(int projection) { projection_ = projection; }
    int projection() const { return projection_; }

    // --- the clock -----------------------------------------------------------------------
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // One frame: scene change, actions and timers, drawing, release pool. Does
    // nothing but drain the pool while animation is stopped. Without `draw` the
    // frame is stepped but not drawn (a host catching up on real time draws only
    // the last of its steps).
    void mainLoop(float dt, bool draw = true);
    long frameCount() const { return frames_; }

    // --- scenes --------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    // Through a fade via black of `seconds` (0: at the next frame, with no fade).
    // The old scene is released when the fade is over.
    void replaceScene(Scene* scene, float seconds);
    // The same, with the scene made by `make` in a frame after this one, before
    // the fade shows it: the fade starts now, frame for frame as above, and the
    // frame that asked does not also pay for building the next scene. A null
    // scene ends the change.
    using SceneMaker = std::function<Scene*()>;
    void replaceSceneMadeLater(SceneMaker make, float seconds);
    Scene* runningScene() const override { return running_.get(); }
    // From the request of a change to the end of its fade.
    bool isTransitioning() const override {
        return bool(incoming_) || bool(outgoing_) || bool(maker_);
    }
    // Opacity (0..1) of the black of the fade now being drawn.
    float fadeAmount() const;

    // --- host overlay --------------------------------------------------------------------
    // A node the host draws over the scene and its fade, in design points, for
    // dialogues of its own; one reference held. Its actions and timers run with
    // the frames; its touches are the host's to route.
    void setOverlay(Node* overlay);
    Node* overlay() const { return overlay_.get(); }

    // --- drawing -------------------------------------------------------------------------
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }
    void drawScene();

    // Hosts watch scene changes to report them (name, fade seconds, -1 for the first).
    using SceneObserver = std::function<void(const std::string& name, float seconds)>;
    void setSceneObserver(SceneObserver observer) { observer_ = std::move(observer); }
    void announceScene(const std::string& name, float seconds) {
        if (observer_) observer_(name, seconds);
    }

    // Releases every scene and pending object and forgets the view: the state of a
    // process that has not started. For tests and the end of a run.
    void reset();

private:
    Director() { TouchDispatcher::instance().setStage(this); }
    void finishTransition();
    // A change's fade from its start, touches of the old scene cut off.
    void startFade(float seconds);
    // Makes the scene of replaceSceneMadeLater when its frame has come.
    void makeIncoming();

    bool hasView_ = false;
    Size frame_{640, 960};
    Rect area_;  // empty: the whole frame
    Color4B bars_{0, 0, 0, 255};
    RefPtr<Node> overlay_;
    Size design_{640, 960};
    int policy_ = 0;
    int projection_ = 0;
    double interval_ = 1.0 / 60.0;
    bool animating_ = true;
    long frames_ = 0;

    RefPtr<Scene> running_;
    RefPtr<Scene> incoming_;  // while a change is pending
    RefPtr<Scene> outgoing_;  // until the fade ends
    SceneMaker maker_;        // the incoming scene, until it is made
    long makeInFrame_ = 0;
    float fadeDuration_ = 0;
    double fadeElapsed_ = 0;
    bool swapped_ = false;           // the incoming scene has become the running one
    bool outgoingReleased_ = false;  // the pool drained this frame frees the old scene

    Renderer* renderer_ = nullptr;
    SceneObserver observer_;
};

}  // namespace engine
