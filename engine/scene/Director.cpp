#include "engine/scene/Director.h"

#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/scene/UpdateRegistry.h"

namespace engine {

Director& Director::instance() {
    static Director d;
    return d;
}

void Director::setView(float w, float h) {
    hasView_ = true;
    frame_ = Size(w, h);
}

void Director::setFrameSize(float w, float h) {
    frame_ = Size(w, h);
}

void Director::setDesignResolution(float w, float h, int policy) {
    design_ = Size(w, h);
    Scene::setWindowSize(design_);
    policy_ = policy;
}

void Director::setViewArea(Rect area, Color4B bars) {
    area_ = area;
    bars_ = bars;
}

// Both sides must be positive for the area to count; otherwise the result follows the current
// frame size.
Rect Director::viewArea() const {
    if (area_.size.width > 0 && area_.size.height > 0) return area_;
    return Rect(0, 0, frame_.width, frame_.height);
}

// The scale is view pixels per design point, and y flips because the view counts down from the
// top. With a 640 x 960 design in a 1280 x 1920 area at (0, 0), the view point (200, 1720) gives
// (100, 100). Neither design side may be 0.
Vec2 Director::convertToGL(Vec2 p) const {
    Rect a = viewArea();
    float sx = a.size.width / design_.width, sy = a.size.height / design_.height;
    return Vec2((p.x - a.origin.x) / sx, (a.origin.y + a.size.height - p.y) / sy);
}

Vec2 Director::convertToView(Vec2 p) const {
    Rect a = viewArea();
    float sx = a.size.width / design_.width, sy = a.size.height / design_.height;
    return Vec2(a.origin.x + p.x * sx, a.origin.y + a.size.height - p.y * sy);
}

void Director::setOverlay(Node* overlay) {
    overlay_.reset(overlay);
}

void Director::runWithScene(Scene* scene) {
    if (!scene || running_) return;
    running_.reset(scene);
    TextureCache::instance().finishLoads(nullptr);
}

void Director::replaceScene(Scene* scene, float seconds) {
    if (!scene) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    // A second request during a change replaces the pending scene.
    if (swapped_) finishTransition();
    maker_ = nullptr;
    incoming_.reset(scene);
    startFade(seconds);
}

void Director::replaceSceneMadeLater(SceneMaker make, float seconds) {
    if (!make) return;
    if (!running_) {
        runWithScene(make());
        return;
    }
    if (swapped_) finishTransition();
    incoming_.reset(nullptr);
    maker_ = std::move(make);
    // Not the frame after the request either: that one may carry the rest of
    // what the request began (a picture read back).
    makeInFrame_ = frames_ + 2;
    startFade(seconds);
}

void Director::startFade(float seconds) {
    fadeDuration_ = seconds > 0 ? seconds : 0;
    fadeElapsed_ = 0;
    swapped_ = false;
    TouchDispatcher::instance().cancelAll();
}

void Director::makeIncoming() {
    SceneMaker make = std::move(maker_);
    maker_ = nullptr;
    incoming_.reset(make());
    if (!incoming_) fadeElapsed_ = 0;  // nothing to fade to: the change ends here
}

void Director::finishTransition() {
    if (outgoing_) {
        // Freed at the end of this frame, with everything in it.
        outgoing_->retain();
        // The extra reference goes to the pool, so the reset below cannot destroy a scene whose
        // callback may still be on the call stack.
        outgoing_->autorelease();
        outgoing_.reset(nullptr);
        outgoingReleased_ = true;
    }
    incoming_.reset(nullptr);
    swapped_ = false;
}

float Director::fadeAmount() const {
    if ((!incoming_ && !maker_) || fadeDuration_ <= 0) return 0;
    double half = fadeDuration_ / 2;
    double t = fadeElapsed_ < half ? fadeElapsed_ / half : 1.0 - (fadeElapsed_ - half) / half;
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    return static_cast<float>(t);
}

void Director::mainLoop(float dt, bool draw) {
    if (!animating_) {
        ReleasePool::drain();
        return;
    }
    if (maker_) {
        // Made before the fade shows it, and before its first frame of timers.
        const bool due = (fadeElapsed_ + dt) * 2 >= fadeDuration_;
        if (due || frames_ >= makeInFrame_)
            makeIncoming();
        else
            fadeElapsed_ += dt;
    }
    if (incoming_) {
        fadeElapsed_ += dt;
        // The new scene takes over half way through (at once for a fade of 0).
        if (!swapped_ && fadeElapsed_ * 2 >= fadeDuration_) {
            outgoing_ = std::move(running_);
            running_ = incoming_;
            swapped_ = true;
            // Its pictures may have decoded during the fade: all are in now.
            TextureCache::instance().finishLoads(nullptr);
        }
        if (swapped_ && fadeElapsed_ + 1e-6 >= fadeDuration_) finishTransition();
    }
    UpdateRegistry::instance().update(dt);
    // Pictures new in atlas pages go up first: a page changed after a draw
    // that reads it would make the GL wait for that draw.
    const std::vector<Texture*> placed = TextureCache::instance().takePlaced();
    if (draw && renderer_)
        for (Texture* t : placed) renderer_->prepare(t);
    if (draw) drawScene();
    const bool changeEnded = outgoingReleased_;
    outgoingReleased_ = false;
    ReleasePool::drain();
    // The outgoing scene is gone: so are the pictures only it showed (their GPU
    // copies go at the end of the next frame drawn).
    if (changeEnded) TextureCache::instance().removeUnused();
    ++frames_;
}

void Director::drawScene() {
    if (!renderer_) return;
    ScreenArea screen;
    if (area_.size.width > 0 && area_.size.height > 0) {
        // The renderer counts from the surface's bottom left.
        screen.x = int(area_.origin.x + 0.5f);
        screen.width = int(area_.size.width + 0.5f);
        screen.height = int(area_.size.height + 0.5f);
        screen.y = int(frame_.height + 0.5f) - int(area_.origin.y + 0.5f) - screen.height;
        screen.bars = bars_;
    }
    renderer_->setScreenArea(screen);
    renderer_->beginFrame(int(frame_.width), int(frame_.height), design_);
    if (running_) running_->visit(*renderer_, Affine::identity(), 1.0f);
    float black = fadeAmount();
    if (black > 0) {
        Quad q;
        const Vec2 corners[4] = {
            {0, 0}, {design_.width, 0}, {0, design_.height}, {design_.width, design_.height}};
        for (int i = 0; i < 4; ++i) {
            q.v[i].pos = corners[i];
            q.v[i].color = Color4B{0, 0, 0, static_cast<unsigned char>(black * 255.0f + 0.5f)};
        }
        renderer_->drawQuad(nullptr, q, kFadeBlend);
    }
    if (overlay_ && overlay_->isVisible()) {
        RefPtr<Node> keep = overlay_;  // a panel may close the overlay while drawn
        keep->visit(*renderer_, Affine::identity(), 1.0f);
    }
    renderer_->endFrame();
}

void Director::reset() {
    TouchDispatcher::instance().cancelAll();
    setOverlay(nullptr);
    area_ = Rect();
    bars_ = Color4B{0, 0, 0, 255};
    incoming_.reset(nullptr);
    maker_ = nullptr;
    outgoing_.reset(nullptr);
    running_.reset(nullptr);
    swapped_ = false;
    ReleasePool::drain();
    ReleasePool::drain();
    TextureCache::instance().removeAll();
    // Pictures still decoding are finished there, and an atlas page made for
    // them is held by the pool alone until it drains.
    ReleasePool::drain();
    animating_ = true;
    frames_ = 0;
    hasView_ = false;
    frame_ = design_ = Size(640, 960);
    Scene::setWindowSize(design_);
    policy_ = projection_ = 0;
    interval_ = 1.0 / 60.0;
}

}  // namespace engine
