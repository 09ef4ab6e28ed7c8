/*
 * Turns the host's touch reports into calls on targets and layers. A beginning touch gets an entry
 * in live_, keyed by id, which owns the Touch and remembers the targets that accepted it; later
 * phases look that entry up and go to those followers only. Touches that no target claimed are
 * gathered and handed as one set to the running scene's layers. A callback may unregister targets
 * and layers, so the calls go over copied lists and check membership again.
 */
#include "engine/scene/TouchDispatcher.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/TouchLayer.h"

namespace engine {

TouchDispatcher& TouchDispatcher::instance() {
    static TouchDispatcher d;
    return d;
}

void TouchDispatcher::addTarget(TouchTarget* target) {
    if (std::find(targets_.begin(), targets_.end(), target) == targets_.end())
        targets_.push_back(target);
}

// Also drops the target from every touch in flight, so a target removed halfway through a touch
// gets no further calls for it.
void TouchDispatcher::removeTarget(TouchTarget* target) {
    targets_.erase(std::remove(targets_.begin(), targets_.end(), target), targets_.end());
    for (auto& [id, live] : live_)
        live.followers.erase(std::remove(live.followers.begin(), live.followers.end(), target),
                             live.followers.end());
}

void TouchDispatcher::addLayer(TouchLayer* layer) {
    if (std::find(layers_.begin(), layers_.end(), layer) == layers_.end()) layers_.push_back(layer);
}

void TouchDispatcher::removeLayer(TouchLayer* layer) {
    layers_.erase(std::remove(layers_.begin(), layers_.end(), layer), layers_.end());
}

bool TouchDispatcher::isTargetLive(TouchTarget* t) const {
    return std::find(targets_.begin(), targets_.end(), t) != targets_.end();
}

// Layers come in the order they registered, not in drawing order; without a stage or a running
// scene the list is empty.
std::vector<TouchLayer*> TouchDispatcher::runningLayers() const {
    std::vector<TouchLayer*> out;
    Scene* running = stage_ ? stage_->runningScene() : nullptr;
    if (!running) return out;
    for (TouchLayer* l : layers_)
        if (l->layerNode()->scene() == running) out.push_back(l);
    return out;
}

namespace {
// Keeps the layers alive while they are called.
struct Kept {
    explicit Kept(const std::vector<TouchLayer*>& layers) {
        for (TouchLayer* l : layers) nodes.push_back(l->layerNode());
        for (Node* n : nodes) n->retain();
    }
    ~Kept() {
        for (Node* n : nodes) n->release();
    }
    std::vector<Node*> nodes;
};
}  // namespace

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<TouchInput>& inputs) {
    if (!stage_ || stage_->isTransitioning() || !stage_->runningScene()) {
        // An ended touch is forgotten even though no one is told, so its id leaves nothing behind
        // in live_.
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
            for (const auto& in : inputs) live_.erase(in.id);
        return;
    }

    std::vector<Touch*> forLayers;
    std::vector<int> finished;
    for (const auto& in : inputs) {
        Vec2 design = stage_->convertToGL(in.viewLocation);
        if (phase == TouchPhase::Began) {
            Live& live = live_[in.id];
            live.touch = std::make_unique<Touch>(in.id, in.viewLocation, design);
            live.followers.clear();
            live.claimed = false;
            std::vector<TouchTarget*> candidates;
            for (TouchTarget* t : targets_) {
                Node* owner = t->touchOwner();
                if (owner && owner->scene() == stage_->runningScene()) candidates.push_back(t);
            }
            // Stable, so equal priorities keep registration order: a target at -128 is asked
            // before two at 0, and those two stay as they were added.
            std::stable_sort(candidates.begin(), candidates.end(),
                             [](TouchTarget* a, TouchTarget* b) {
                                 return a->touchPriority() < b->touchPriority();
                             });
            for (TouchTarget* t : candidates) {
                // An earlier target's touchBegan may have removed this one; the check compares
                // pointers only and does not dereference it.
                if (!isTargetLive(t)) continue;
                if (t->touchBegan(live.touch.get())) {
                    live.followers.push_back(t);
                    if (t->claimsTouches()) {
                        live.claimed = true;
                        break;
                    }
                }
            }
            if (!live.claimed) forLayers.push_back(live.touch.get());
            continue;
        }

        auto it = live_.find(in.id);
        if (it == live_.end()) continue;  // began during a transition or before a reset
        Live& live = it->second;
        live.touch->moveTo(in.viewLocation, design);
        // A copy, because removeTarget erases from live.followers and a callback may call it.
        std::vector<TouchTarget*> followers = live.followers;
        for (TouchTarget* t : followers) {
            if (!isTargetLive(t)) continue;
            if (phase == TouchPhase::Moved)
                t->touchMoved(live.touch.get());
            else if (phase == TouchPhase::Ended)
                t->touchEnded(live.touch.get());
            else
                t->touchCancelled(live.touch.get());
        }
        if (!live.claimed) forLayers.push_back(live.touch.get());
        // Erasing waits until the layers have run, since forLayers points at Touch objects that
        // live_ owns.
        if (phase != TouchPhase::Moved) finished.push_back(in.id);
    }

    if (!forLayers.empty()) {
        std::vector<TouchLayer*> layers = runningLayers();
        Kept kept(layers);
        for (TouchLayer* l : layers) {
            if (!l->isTouchEnabled()) continue;
            // A layer called before may have unregistered this one; Kept holds its node alive, so
            // it could still be asked above.
            if (std::find(layers_.begin(), layers_.end(), l) == layers_.end()) continue;
            switch (phase) {
                case TouchPhase::Began:
                    l->onTouchesBegan(forLayers);
                    break;
                case TouchPhase::Moved:
                    l->onTouchesMoved(forLayers);
                    break;
                case TouchPhase::Ended:
                    l->onTouchesEnded(forLayers);
                    break;
                case TouchPhase::Cancelled:
                    l->onTouchesCancelled(forLayers);
                    break;
            }
        }
    }
    for (int id : finished) live_.erase(id);
}

void TouchDispatcher::dispatchBackKey() {
    std::vector<TouchLayer*> layers = runningLayers();
    Kept kept(layers);
    for (TouchLayer* l : layers)
        if (l->isKeypadEnabled() && std::find(layers_.begin(), layers_.end(), l) != layers_.end())
            l->onBackKey();
}

// Followers get no call; later reports for these ids find no entry and are skipped until a new
// Began.
void TouchDispatcher::cancelAll() {
    live_.clear();
}

}  // namespace engine
