// The shell's natives driving the game in-process, over a real JVM.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/services/JavaBridge.h"
#include "engine/app/Application.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "platform/android/jni/JniEntry.h"
#include "platform/common/ParentalGate.h"
#include "tests/platform/android/jni/JavaTestVm.h"

using jnitest::takeCalls;
using Calls = std::vector<std::u16string>;
using namespace engine;

namespace {

// Records what reaches a layer: phase, id and design-space location.
class TouchProbe : public Layer {
public:
    struct Seen {
        std::string phase;
        int id;
        Vec2 at;
    };
    std::vector<Seen> seen;
    void onTouchesBegan(const std::vector<Touch*>& t) override { record("began", t); }
    void onTouchesMoved(const std::vector<Touch*>& t) override { record("moved", t); }
    void onTouchesEnded(const std::vector<Touch*>& t) override { record("ended", t); }
    void onTouchesCancelled(const std::vector<Touch*>& t) override { record("cancelled", t); }

private:
    // Writes one entry for each touch in the batch, in the order given, and stores values instead
    // of the Touch pointers, so the list can be read after the events are over.
    void record(const char* phase, const std::vector<Touch*>& touches) {
        for (Touch* t : touches) seen.push_back({phase, t->id(), t->location()});
    }
};

class JniEntryTest : public jnitest::JniGameTest {
protected:
    void SetUp() override {
        JniGameTest::SetUp();
        // The renderer entry decides by whether a view exists: start as a new process.
        Renderer* r = Director::instance().renderer();
        // The renderer is kept aside across the reset and put back, as nativeInit gets no renderer
        // of its own, just a size.
        Director::instance().reset();
        Director::instance().setRenderer(r);
    }
    JNIEnv* env() { return jnitest::env(); }
    void init(int w, int h) {
        Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeInit(env(), nullptr, w, h);
    }
    void render(int n) {
        for (int i = 0; i < n; ++i)
            Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeRender(env(), nullptr);
    }
};

TEST_F(JniEntryTest, TheFirstSurfaceStartsTheGameALaterOneOnlyRestoresGraphics) {
    // The test depends on this: with a view already there, the first init below would count as a
    // later surface.
    ASSERT_FALSE(Director::instance().hasView());
    init(480, 800);
    Application* app = Application::shared();
    ASSERT_NE(app, nullptr);
    Scene* first = Director::instance().runningScene();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Director::instance().designSize(), Size(640, 960));
    // The first screen reached Java through the facility the load entry installed.
    EXPECT_EQ(takeCalls(), Calls{u"showAddBanner"});
    // Some frames pass first, so the second surface meets a game that is already running.
    render(3);

    // A new surface of another size may change the frame size alone. The application and the scene
    // must be the same objects, and the design space stays 640 x 960.
    init(1080, 1920);
    EXPECT_EQ(Application::shared(), app);
    EXPECT_EQ(Director::instance().runningScene(), first);
    EXPECT_EQ(Director::instance().designSize(), Size(640, 960));
    EXPECT_EQ(Director::instance().resolutionPolicy(), 0);
    EXPECT_EQ(Director::instance().frameSize(), Size(1080, 1920));
    EXPECT_EQ(takeCalls(), Calls{}) << "no screen is rebuilt";
}

TEST_F(JniEntryTest, TheShellSetsWhereAssetsAreReadAndWhereTheGameWrites) {
    JNIEnv* e = env();
    jstring assets = e->NewStringUTF("/data/user/0/com.Quillmark.Tressoria/no_backup/assets");
    jstring writable = e->NewStringUTF("/data/user/0/com.Quillmark.Tressoria/files");
    Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeSetPaths(e, nullptr, assets, writable);
    // The Java strings are released before the checks, so the paths must already have been copied
    // out of them.
    e->DeleteLocalRef(assets);
    e->DeleteLocalRef(writable);
    EXPECT_EQ(FileSystem::assetRoot(), "/data/user/0/com.Quillmark.Tressoria/no_backup/assets");
    EXPECT_EQ(FileSystem::writablePath(), "/data/user/0/com.Quillmark.Tressoria/files");
}

TEST_F(JniEntryTest, RenderPauseAndResumeDriveTheClockAndTheMusic) {
    init(640, 960);
    // Frames are counted from here, as init may already have advanced the counter.
    const long start = Director::instance().frameCount();
    render(5);
    EXPECT_EQ(Director::instance().frameCount(), start + 5);

    // Drops the sounds of the game's start, so that just the pause and the resume remain to be
    // compared.
    audioCalls().clear();
    Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeOnPause(env(), nullptr);
    EXPECT_FALSE(Director::instance().isAnimating());
    Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeOnResume(env(), nullptr);
    EXPECT_TRUE(Director::instance().isAnimating());
    EXPECT_EQ(audioCalls(), (std::vector<std::string>{"music-pause", "music-resume"}));
}

TEST_F(JniEntryTest, TouchesArriveByIdInDesignSpace) {
    init(1080, 1920);
    auto* probe = makeAutoreleased<TouchProbe>();
    probe->init();
    probe->setTouchEnabled(true);
    // The high z-order puts the probe above the game's own layers.
    Director::instance().runningScene()->addChild(probe, 100);
    render(1);

    // View pixels, origin top left, on a surface 1.6875 x 2 times the design space.
    Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeTouchesBegin(env(), nullptr, 7, 108, 192);
    Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeTouchesMove(env(), nullptr, 7, 216, 384);
    Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeTouchesEnd(env(), nullptr, 7, 216, 384);
    Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeTouchesBegin(env(), nullptr, 3, 0, 1920);
    Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeTouchesCancel(env(), nullptr, 3, 0, 1920);

    struct Want {
        const char* phase;
        int id;
        float x, y;
    };
    // Divide x by 1080 / 640 = 1.6875 and y by 1920 / 960 = 2, then flip y, as the design origin
    // is at the bottom left. For the first touch, 108 / 1.6875 = 64 and 960 - 192 / 2 = 864. The
    // bottom left view corner (0, 1920) becomes (0, 0).
    const Want want[] = {{"began", 7, 64, 864},
                         {"moved", 7, 128, 768},
                         {"ended", 7, 128, 768},
                         {"began", 3, 0, 0},
                         {"cancelled", 3, 0, 0}};
    // Stops the test on a wrong count, since the loop below indexes both lists by the same i.
    ASSERT_EQ(probe->seen.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(probe->seen[i].phase, want[i].phase);
        EXPECT_EQ(probe->seen[i].id, want[i].id);
        EXPECT_NEAR(probe->seen[i].at.x, want[i].x, 1e-3);
        EXPECT_NEAR(probe->seen[i].at.y, want[i].y, 1e-3);
    }
}

TEST_F(JniEntryTest, StorePagesReachJavaOnlyThroughTheParentalGate) {
    init(640, 960);
    render(1);
    // The natives take view pixels with the origin at the top left, so the design point is
    // converted first. The frame after the lift lets the game act on the tap before the next one.
    auto tap = [&](Vec2 design) {
        const Vec2 view = Director::instance().convertToView(design);
        Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeTouchesBegin(env(), nullptr, 1, view.x,
                                                                          view.y);
        Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeTouchesEnd(env(), nullptr, 1, view.x,
                                                                        view.y);
        render(1);
    };
    // Looks at the last child of the overlay. It gives null when there is no overlay, when it is
    // empty or when that child is something else, so null stands for a closed gate.
    auto gate = [] {
        Node* root = Director::instance().overlay();
        return root && !root->children().empty()
                   ? dynamic_cast<hostui::ParentalGate*>(root->children().back())
                   : nullptr;
    };
    takeCalls();  // the title's own calls
    JavaBridge::openURL("https://example.com/page");
    ASSERT_NE(gate(), nullptr) << "the gate opened";
    EXPECT_EQ(takeCalls(), Calls{}) << "Java heard nothing yet";
    // The back key is the gate's "no", and the game's back key stays untouched.
    Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeBack(env(), nullptr);
    EXPECT_EQ(gate(), nullptr);
    EXPECT_EQ(takeCalls(), Calls{});

    // After a refusal the same address has to open a new gate; the earlier "no" must not be
    // remembered.
    JavaBridge::openURL("https://example.com/page");
    ASSERT_NE(gate(), nullptr);
    // Types the answer digit by digit from the left: for 42, the character '4' minus '0' gives key
    // 4, then key 2 follows.
    for (char digit : std::to_string(gate()->task().answer()))
        tap(hostui::ParentalGate::digitAt(digit - '0'));
    tap(hostui::ParentalGate::okAt());
    EXPECT_EQ(gate(), nullptr);
    // One entry, although the address was asked for twice: just the request confirmed with the
    // right answer gets through.
    EXPECT_EQ(takeCalls(), Calls{u"openURL https://example.com/page"});
}

}  // namespace
