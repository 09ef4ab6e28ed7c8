// Every screen the registry knows, mid-action (a finger held down), sent to the
// background, its surface re-created and brought back: the next frame drawn is
// the one before, no picture is loaded again, the music pauses and resumes, and
// the screen plays on.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "Classes/app/AppEntry.h"
#include "Classes/app/ScreenRegistry.h"
#include "engine/app/Application.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameTestEnv.h"

namespace {

class EveryScreenLifecycle : public testenv::GameTestEnv,
                             public ::testing::WithParamInterface<std::string> {
protected:
    void TearDown() override {
        ScreenRegistry::setFirstScreen("MainScene");
        GameTestEnv::TearDown();
    }
    static std::set<const engine::Texture*> cachedTextures() {
        std::set<const engine::Texture*> all;
        engine::TextureCache::instance().forEach(
            [&all](const engine::Texture* t) { all.insert(t); });
        return all;
    }
    static engine::Image screen() {
        engine::Image image;
        engine::Director::instance().drawScene();
        EXPECT_TRUE(engine::Director::instance().renderer()->readScreen(image));
        return image;
    }
    int count(const std::string& call) {
        return int(std::count(audioCalls().begin(), audioCalls().end(), call));
    }
};

TEST_P(EveryScreenLifecycle, BackgroundAndANewSurfaceMidTouchLeaveTheFrameAsItWas) {
    if (!useRealRenderer()) GTEST_SKIP() << "no GLES2 renderer on this machine";
    ScreenRegistry::setFirstScreen(GetParam());
    engine::Director::instance().reset();  // so the renderer entry starts the game
    AppEntry::rendererInit(640, 960);
    ASSERT_NE(engine::Application::shared(), nullptr);
    frames(30);
    down(320, 480);
    move(330, 470);
    engine::Image before = screen();
    std::set<const engine::Texture*> textures = cachedTextures();
    int pauses = count("music-pause"), resumes = count("music-resume");

    engine::Application::shared()->applicationDidEnterBackground();
    frames(3);
    AppEntry::rendererInit(640, 960);  // the surface is made again on the way back
    engine::Application::shared()->applicationWillEnterForeground();
    EXPECT_EQ(count("music-pause"), pauses + 1);
    EXPECT_EQ(count("music-resume"), resumes + 1);

    engine::Image after = screen();
    ASSERT_EQ(after.width, before.width);
    ASSERT_EQ(after.height, before.height);
    size_t differing = 0;
    for (size_t i = 0; i < before.rgba.size(); ++i) differing += before.rgba[i] != after.rgba[i];
    EXPECT_EQ(differing, 0u) << "bytes of the frame changed by the trip";
    EXPECT_EQ(cachedTextures(), textures) << "a picture was loaded again";

    move(340, 460);
    up(340, 460);
    frames(30);
    EXPECT_NE(engine::Director::instance().runningScene(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryScreenLifecycle,
                         ::testing::ValuesIn(ScreenRegistry::names()),
                         [](const auto& info) { return info.param; });

}  // namespace
