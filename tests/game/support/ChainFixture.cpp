/*
 * Keeps a log of scene changes by observing the Director for the length of a test, and takes the
 * running scene's first child as the current screen.
 */
#include "tests/game/support/ChainFixture.h"

#include <algorithm>

#include "engine/scene/TouchDispatcher.h"

void ChainFixture::SetUp() {
    GameTestEnv::SetUp();
    engine::Director::instance().setSceneObserver([this](const std::string& name, float seconds) {
        changes_.push_back({name, seconds});
    });
}

void ChainFixture::TearDown() {
    // The observer captures this fixture, so it is removed before the fixture goes away.
    engine::Director::instance().setSceneObserver(nullptr);
    GameTestEnv::TearDown();
}

std::string ChainFixture::runningScreen() const {
    engine::Scene* s = engine::Director::instance().runningScene();
    return s && !s->children().empty() ? s->children().front()->typeName() : "";
}

void ChainFixture::backKey() {
    engine::TouchDispatcher::instance().dispatchBackKey();
}

int ChainFixture::javaCalls(const std::string& name) {
    return int(std::count(java().calls.begin(), java().calls.end(), name));
}
