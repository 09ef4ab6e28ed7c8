#pragma once
// A game running in-process for the screens of the chain: every change of screen
// the game asks for (name and fade), the screen running now, and the back key.

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameTestEnv.h"

class ChainFixture : public testenv::GameTestEnv {
protected:
    void SetUp() override;
    void TearDown() override;

    struct Change {
        std::string screen;
        float fade;
    };
    // Changes asked for since SetUp or the last clearChanges().
    const std::vector<Change>& changes() const { return changes_; }
    void clearChanges() { changes_.clear(); }

    // The class name of the screen in the running scene ("" for none).
    std::string runningScreen() const;
    // The running screen as T (null when it is another screen).
    template <class T>
    T* running() const {
        engine::Scene* s = engine::Director::instance().runningScene();
        if (!s || s->children().empty()) return nullptr;
        return dynamic_cast<T*>(s->children().front());
    }
    // Builds T through its scene wrapper and runs it as the first scene.
    template <class T>
    T* start() {
        runScene(T::scene());
        return running<T>();
    }

    void backKey();
    int javaCalls(const std::string& name);

private:
    std::vector<Change> changes_;
};
