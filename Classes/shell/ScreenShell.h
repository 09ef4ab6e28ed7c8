#pragma once
// The shell every screen shares: the factory, the scene wrapper, the build step's
// common steps, the banner calls and the back key. A screen derives from
// Screen<Itself>, declares its banner and back-key behaviour, and adds only its own
// layout (buildScreen) and input.
//
// NOTE: a screen starts with every member as its declaration says; members that
// must start empty say so there (`Sprite* comb = nullptr;`, `int stage = 0;`).

#include <vector>

#include "Classes/services/JavaBridge.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"

enum class Banner { Show, Hide, None };

template <class Derived>
class Screen : public engine::Layer {
public:
    // Constructs and builds; null when the build fails.
    static Derived* create() {
        Derived* screen = new Derived;
        return engine::autoreleased(screen, screen->init());
    }

    // A new scene holding a new screen as its only child.
    static engine::Scene* scene() {
        engine::Scene* s = engine::Scene::create();
        Derived* layer = create();
        if (layer) s->addChild(layer, 0);
        return s;
    }

    bool init() override {
        if (!engine::Layer::init()) return false;
        winSize = engine::Director::instance().winSize();
        if (Derived::kBanner == Banner::Show) showAddBanner();
        if (Derived::kBanner == Banner::Hide) hideAddBanner();
        if (Derived::kBackKey) setKeypadEnabled(true);
        {
            // The screen's pictures decode side by side; all are in when it is
            // built. Those it loads now and later (a stroke's new hair) go on
            // atlas pages of its own, so what it draws together is not spread
            // over pages an earlier screen began.
            engine::TextureCache::instance().setPageKey(Derived::kName);
            engine::TextureCache::Batch pictures;
            if (!static_cast<Derived*>(this)->buildScreen()) return false;
        }
        setTouchEnabled(true);
        return true;
    }

    void showAddBanner() { JavaBridge::showAddBanner(); }
    void hideAddBanner() { JavaBridge::hideAddBanner(); }
    void openURL(const char* url) { JavaBridge::openURL(url); }

    // Every touch handler starts here: any one touch of the set, its view location
    // in design space ((0, 0) for an empty set).
    static engine::Vec2 touchLocation(const std::vector<engine::Touch*>& touches) {
        if (touches.empty()) return engine::Vec2();
        return touches.front()->location();  // already in design points
    }

    void onBackKey() override {
        if (!Derived::kBackKey) return;
        JavaBridge::showExitDialogue();
        engine::log("You pressed back button");
    }

    const char* typeName() const override { return Derived::kName; }

protected:
    engine::Size winSize;  // design points, read when the screen is built
};
