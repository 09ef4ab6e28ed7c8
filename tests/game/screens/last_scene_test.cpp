// The showcase: the girl rebuilt from the shared choices, the hair snapshot in the
// mirror (or nothing when it cannot be read), a fresh snapshot on every visit, the
// cheer drawn from lrand48, the two ways back and the keepsake.

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Classes/screens/CharacterSelectionScene.h"
#include "Classes/screens/HairSelectionScene.h"
#include "Classes/screens/LastScene.h"
#include "Classes/screens/MakeUpScene.h"
#include "Classes/services/Keepsakes.h"
#include "Classes/services/ThumbnailLoader.h"
#include "Classes/shell/SceneFlow.h"
#include "Classes/styling/HairFeedback.h"
#include "Classes/styling/HairSnapshot.h"
#include "engine/base/FileSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tests/game/support/ChainFixture.h"
#include "tests/game/support/MakeUpScreen.h"

namespace {

using engine::Image;
using engine::Node;
using engine::Sprite;
using engine::Vec2;

// Where the snapshot sprite is centred, in points with y upward. The pixel checks below use it
// rounded and flipped: column 154, row 960 - 684 = 276 from the top.
const Vec2 kMirror(153.56842f, 684.33374f);

struct Rgb {
    unsigned char r, g, b;
};
const Rgb kGreen{0, 255, 0}, kRed{255, 0, 0};

// A transparent picture of w x h with a solid block of `block` points in its centre.
void writeSnapshot(int w, int h, int block, Rgb c) {
    // The function stays void because ASSERT_TRUE returns without a value. The block is centred by
    // halving what is left over: 640 x 960 with a block of 100 fills columns 270 to 369 and rows
    // 430 to 529.
    Image img;
    img.width = w;
    img.height = h;
    // Zero in all four channels leaves alpha 0 outside the block, so only the block can show once
    // the picture is drawn.
    img.rgba.assign(size_t(w) * h * 4, 0);
    for (int y = (h - block) / 2; y < (h + block) / 2; ++y)
        for (int x = (w - block) / 2; x < (w + block) / 2; ++x) {
            unsigned char* p = &img.rgba[(size_t(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        }
    ASSERT_TRUE(img.savePng(HairSnapshot::path()));
}

// Rows count down from the top while scene points count up from the bottom, so callers with a
// scene point pass 960 - y. There is no range check: x and yFromTop must lie inside the picture.
Rgb pixel(const Image& img, int x, int yFromTop) {
    const unsigned char* p = &img.rgba[(size_t(yFromTop) * img.width + x) * 4];
    return {p[0], p[1], p[2]};
}
// The limits leave slack because the sampled picture is drawn scaled down, so a pixel need not
// come back as exactly 0, 255, 0.
bool isGreen(Rgb c) {
    return c.g > 200 && c.r < 60 && c.b < 60;
}

// Names come out in the order of children(), so comparing the whole list checks the order and also
// that no extra child was added.
std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> out;
    for (const Node* n : parent->children()) out.push_back(n->name());
    return out;
}

// The choices the showcase is built from are static fields, which outlive a scene and a test.
// TearDown therefore puts back fixed values for all four before the base fixture shuts down.
class LastSceneTest : public ChainFixture {
protected:
    void TearDown() override {
        CharacterSelectionScene::charSelected = 3;
        HairSelectionScene::HairSelected = 1;
        MakeUpScene::LensSelected = 1;
        MakeUpScene::LipsSelected = 1;
        ChainFixture::TearDown();
    }
    // The girl and style are set before the scene starts because it reads them while it is being
    // built. Lens and lipstick are not touched here, so a test that needs certain ones sets them
    // before calling this.
    LastScene* open(int girl, int style) {
        CharacterSelectionScene::charSelected = girl;
        HairSelectionScene::HairSelected = style;
        return start<LastScene>();
    }
    // Counts lines, not occurrences: a line that holds the text twice adds one. The log may hold
    // lines from earlier visits, so a caller that wants one visit's share subtracts a count taken
    // before it.
    int linesNaming(const std::string& text) const {
        int n = 0;
        for (const std::string& l : logLines()) n += l.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(LastSceneTest, TheGirlSheChoseWithHerOwnFaceHairAndLook) {
    struct Look {
        const char* picture;  // in the twins' hair colour; girl 1's under "girl1/"
        Vec2 at;
        float scale;
    };
    // Indexed by style - 1, whereas hairOnFace below is indexed by girl - 1: the look on display
    // depends on the style, the hair on the face on the girl.
    const Look looks[3] = {{"look1.png", {146, 569.8592f}, 0.6f},
                           {"look.png", {165, 678.8733f}, 0.47f},
                           {"look3.png", {155, 680.5634f}, 0.47f}};
    const Vec2 hairOnFace[3] = {{204, 80.28171f}, {199, 0.84f}, {142, -38.03326f}};
    // Without a readable snapshot the scene has no snapshotSprite, and the list of children
    // checked below would be one name short.
    writeSnapshot(64, 64, 16, kGreen);
    for (int girl = 1; girl <= 3; ++girl)
        for (int style = 1; style <= 3; ++style) {
            SCOPED_TRACE("girl " + std::to_string(girl) + " style " + std::to_string(style));
            // Nine showcases run in this one test, so each starts from a reset director with the
            // view set again to 640 x 960, the space the expected positions are given in.
            engine::Director::instance().reset();
            engine::Director::instance().setView(640, 960);
            LastScene* s = open(girl, style);
            ASSERT_NE(s, nullptr);
            ASSERT_NE(s->showcaseBody, nullptr);
            // Draw order: equal z in order of creation; the album button comes after replay.
            EXPECT_EQ(names(s), (std::vector<std::string>{
                                    "background", "mirrorLightOn", "mirrorLightOff", "hairLook",
                                    "showcaseBody", "snapshotSprite", "homeButton", "replayButton",
                                    "albumButton", "starParticle", "rainbow"}));
            // Cheek shade and earrings are absent here because no make-up was put on in this test;
            // they are created only when the make-up table holds them.
            EXPECT_EQ(names(s->showcaseFace),
                      (std::vector<std::string>{"eyeBall", "lens", "closedEyes", "lips", "hair"}));
            const std::string own = "makeup scene/character" + std::to_string(girl) + "/";
            EXPECT_EQ(s->showcaseBody->picturePath(),
                      "last scene/character" + std::to_string(girl) + ".png");
            EXPECT_EQ(s->showcaseBody->position(), Vec2(391, 343.38016f));
            EXPECT_EQ(s->showcaseFace->picturePath(), own + "face.png");
            EXPECT_EQ(s->showcaseFace->position(), Vec2(239, 782.535f));
            EXPECT_FLOAT_EQ(s->showcaseFace->scale(), 0.3f);
            EXPECT_EQ(s->eyeBall->picturePath(), own + "eyeBall.png");
            EXPECT_EQ(s->closedEyes->picturePath(), own + "closeEyes.png");
            EXPECT_EQ(s->closedEyes->position(), Vec2(215, 254.36624f));
            EXPECT_EQ(s->hair->picturePath(), own + "hair.png");
            EXPECT_EQ(s->hair->position(), hairOnFace[girl - 1]);
            const Look& look = looks[style - 1];
            // Girl 1 has her own folder and the other two share pictures: style 3 gives
            // "girl1/look3.png" for girl 1 and "look3.png" for girls 2 and 3.
            EXPECT_EQ(s->hairLook->picturePath(),
                      std::string(girl == 1 ? "girl1/" : "") + look.picture);
            EXPECT_EQ(s->hairLook->position(), look.at);
            EXPECT_FLOAT_EQ(s->hairLook->scale(), look.scale);
            EXPECT_TRUE(logged("HairSelectionScene::HairSelected " + std::to_string(style)));
            EXPECT_EQ(s->rainbow->position(), Vec2(320, 990));  // above the top edge
            EXPECT_EQ(javaCalls("showAddBanner"), 1);
            // Cleared after each visit so that the banner count above is 1 for every one of the
            // nine, not a running total.
            java().calls.clear();
        }
}

TEST_F(LastSceneTest, HerEyesAreShutAtFirstOpenAfterATenthAndBlinkEvery3_4Seconds) {
    LastScene* s = open(3, 2);
    ASSERT_NE(s->closedEyes, nullptr);
    EXPECT_EQ(s->closedEyes->opacity(), 255);
    // At 60 frames a second, 7 frames are about 0.117 s. The next step brings the total to 187
    // frames, just past 3.1 s, and the last to 212, about 3.53 s, which is past the end of the 0.3
    // s blink.
    frames(7);  // past 0.1 s
    EXPECT_EQ(s->closedEyes->opacity(), 0);
    frames(180);  // 3.1 s: shut again for 0.3 s
    EXPECT_EQ(s->closedEyes->opacity(), 255);
    frames(25);
    EXPECT_EQ(s->closedEyes->opacity(), 0);
}

TEST_F(LastSceneTest, TheLastLensAndLipstickChosenOrTheFirstOnes) {
    struct Case {
        int lens, lips;
    };
    for (Case c : {Case{1, 1}, Case{4, 7}, Case{10, 15}}) {
        SCOPED_TRACE(c.lens);
        engine::Director::instance().reset();
        engine::Director::instance().setView(640, 960);
        // Set before open() because the scene picks its lens and lip pictures while it is built; a
        // later change would not reach the sprites checked here.
        MakeUpScene::LensSelected = c.lens;
        MakeUpScene::LipsSelected = c.lips;
        LastScene* s = open(2, 2);
        EXPECT_EQ(s->lens->picturePath(), "makeup scene/lense/" + std::to_string(c.lens) + ".png");
        EXPECT_EQ(s->lips->picturePath(), "makeup scene/lips/" + std::to_string(c.lips) + ".png");
        EXPECT_FLOAT_EQ(s->lips->scale(), 0.8f);
    }
}

TEST_F(LastSceneTest, AMissingOrUnreadableSnapshotIsLeftOutAndNamedOnce) {
    for (bool garbage : {false, true}) {
        SCOPED_TRACE(garbage ? "unreadable" : "missing");
        engine::Director::instance().reset();
        engine::Director::instance().setView(640, 960);
        // Removed in both passes, so a snapshot left by an earlier visit cannot stand in for the
        // missing one.
        std::remove(HairSnapshot::path().c_str());
        if (garbage) {
            std::FILE* f = std::fopen(HairSnapshot::path().c_str(), "wb");
            std::fputs("not a picture", f);
            std::fclose(f);
        }
        // The log can already name the path from the previous pass, so only the difference counts:
        // exactly one new line for this visit, neither silence nor a repeat.
        int before = linesNaming(HairSnapshot::path());
        LastScene* s = open(1, 1);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->snapshotSprite, nullptr);
        EXPECT_EQ(linesNaming(HairSnapshot::path()) - before, 1);
        // Sprites made for the body, the face and the celebration are all still there, so the
        // failed load did not cut the building of the scene short.
        EXPECT_NE(s->showcaseBody, nullptr);
        EXPECT_NE(s->lips, nullptr);
        EXPECT_NE(s->rainbow, nullptr);
        frames(5);
        tap(570, 429.2958f);  // replay still works
        // The list of changes may still hold the first pass's entry, so only the latest one is
        // read.
        EXPECT_EQ(changes().back().screen, "CharacterSelectionScene");
    }
}

TEST_F(LastSceneTest, ASecondVisitShowsTheNewSnapshot) {
    writeSnapshot(100, 60, 20, kGreen);
    LastScene* first = open(1, 1);
    ASSERT_NE(first->snapshotSprite, nullptr);
    // The content size is that of the whole picture, clear border included, even though the
    // texture keeps only the part inside that border.
    EXPECT_EQ(first->snapshotSprite->contentSize(), engine::Size(100, 60));
    EXPECT_EQ(first->snapshotSprite->position(), kMirror);
    EXPECT_FLOAT_EQ(first->snapshotSprite->scale(), 0.4f);
    EXPECT_EQ(first->snapshotSprite->zOrder(), 7);
    // The path is the same on every visit, so a texture cached under it would bring the old
    // picture back next time. The snapshot must therefore stay out of the cache.
    EXPECT_EQ(engine::TextureCache::instance().find(HairSnapshot::path()), nullptr);

    // The next play-through, another style, another picture.
    writeSnapshot(80, 120, 20, kRed);
    HairSelectionScene::HairSelected = 3;
    SceneFlow::changeTo<LastScene>(0.5f);
    // The fade of 0.5 s takes 30 frames; 40 carry the test past it, so running<LastScene>() finds
    // the new scene.
    frames(40);
    LastScene* second = running<LastScene>();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    ASSERT_NE(second->snapshotSprite, nullptr);
    EXPECT_EQ(second->snapshotSprite->contentSize(), engine::Size(80, 120));
    // The kept part of the picture (the whole less its clear border).
    engine::Texture* texture = second->snapshotSprite->texture();
    ASSERT_NE(texture->pixels(), nullptr);
    // The middle of the 80 x 120 picture is (40, 60), but pixels() starts at the kept part, so its
    // offset is subtracted. If the border were trimmed right up to the red block, which starts at
    // (30, 50), the sample would be at (10, 10).
    Rgb centre = pixel(*texture->pixels(), 40 - texture->keptX(), 60 - texture->keptY());
    // Red 255 tells the two visits apart: the first snapshot's green block has 0 in this channel.
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
}

TEST_F(LastSceneTest, TheSnapshotShowsInTheMirrorAtFourTenths) {
    if (!useRealRenderer()) GTEST_SKIP() << "no GLES2 renderer on this machine";
    // A 100-point block in the middle of a full-screen picture: 40 points on screen.
    writeSnapshot(640, 960, 100, kGreen);
    LastScene* s = open(1, 1);
    frames(3);
    // Rainbow and star particles could drift over the sampled pixels, so both are hidden and one
    // more frame is drawn before the screen is read.
    s->rainbow->setVisible(false);
    s->celebration.latestStars()->setVisible(false);
    frames(1);
    Image shot;
    ASSERT_TRUE(engine::Director::instance().renderer()->readScreen(shot));
    ASSERT_EQ(shot.width, 640);
    const int cx = 154, cy = 960 - 684;
    // The block is 100 x 0.4 = 40 points wide, so it reaches 20 from the centre. Offsets of 15
    // fall inside and 26 outside, which leaves some pixels of margin for rounding and soft edges.
    for (int d : {0, 15, -15}) {
        EXPECT_TRUE(isGreen(pixel(shot, cx + d, cy))) << "x offset " << d;
        EXPECT_TRUE(isGreen(pixel(shot, cx, cy + d))) << "y offset " << d;
    }
    for (int d : {26, -26}) {
        EXPECT_FALSE(isGreen(pixel(shot, cx + d, cy))) << "x offset " << d;
        EXPECT_FALSE(isGreen(pixel(shot, cx, cy + d))) << "y offset " << d;
    }
}

TEST_F(LastSceneTest, TheCheerIsDrawnFromLrand48StarsFirst) {
    for (long seed : {3L, 11L, 500L}) {
        SCOPED_TRACE(seed);
        srand48(seed);
        // Predicts the scene's draws by making the same two calls in the same order, stars out of
        // 5 and then the voice out of 7. Swapping them, or any other lrand48() call in the scene
        // before them, would shift the results.
        int stars = HairFeedback::voiceNumber(lrand48(), 5);
        int voice = HairFeedback::voiceNumber(lrand48(), 7);
        // Seeding again rewinds the sequence, so the scene draws the same two numbers as the
        // prediction above.
        srand48(seed);
        engine::Director::instance().reset();
        engine::Director::instance().setView(640, 960);
        // Emptied so that the exact list below covers this visit alone: the sparkle first, then
        // the voice.
        audioCalls().clear();
        LastScene* s = open(1, 1);
        ASSERT_NE(s->celebration.latestStars(), nullptr);
        EXPECT_EQ(s->celebration.latestStars()->texture()->path(),
                  "particals/NatureParticle/cloth_stars" + std::to_string(stars) + ".png");
        EXPECT_EQ(audioCalls(), (std::vector<std::string>{
                                    "effect sounds vanitoria/sparkle.mp3",
                                    "effect sounds vanitoria/" + std::to_string(voice) + ".mp3"}));
    }
    EXPECT_TRUE(logged("playing random sound here..."));
}

TEST_F(LastSceneTest, ReplayLeadsToTheGirlChoiceAndHomeToTheTitle) {
    struct Case {
        Vec2 button;
        const char* next;
    };
    const Case cases[] = {{{570, 429.2958f}, "CharacterSelectionScene"},
                          {{569, 554.3662f}, "MainScene"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        engine::Director::instance().reset();
        engine::Director::instance().setView(640, 960);
        // Emptied for each case so that exactly one recorded change proves a tap leads to one
        // screen and is not handled twice.
        clearChanges();
        audioCalls().clear();
        open(2, 3);
        frames(10);
        tap(c.button.x, c.button.y);
        ASSERT_EQ(changes().size(), 1u);
        EXPECT_EQ(changes()[0].screen, c.next);
        EXPECT_FLOAT_EQ(changes()[0].fade, 0.5f);
        EXPECT_EQ(countEffects("btnclick.wav"), 1);
        // The 0.5 s fade is 30 frames; one more lets the next screen become the running one.
        frames(31);
        EXPECT_EQ(runningScreen(), c.next);
        // The choices stay for the next play-through.
        EXPECT_EQ(CharacterSelectionScene::charSelected, 2);
        EXPECT_EQ(HairSelectionScene::HairSelected, 3);
    }
}

TEST_F(LastSceneTest, TheKeepsakeIsTheScreenWithoutItsButtonsOnceItIsDrawn) {
    if (!useRealRenderer()) GTEST_SKIP() << "no GLES2 renderer on this machine";
    writeSnapshot(640, 960, 100, kGreen);
    LastScene* s = open(1, 1);
    // About 0.17 s, past the 0.1 s at which the eyes open, so at this point only the star burst
    // holds the keepsake back.
    frames(10);
    EXPECT_EQ(s->keepsake, "");  // the eyes are open, but the burst is still a blob on her
    engine::ParticleSystem* stars = s->celebration.latestStars();
    ASSERT_NE(stars, nullptr);
    int frame = 10;
    // Steps one frame at a time so the state is checked in the very frame the keepsake appears.
    // Because frame starts at 10, it ends as the total number of frames since the scene opened;
    // 300 stops the wait if nothing is ever saved.
    for (; s->keepsake.empty() && frame < 300; ++frame) {
        frames(1);
        if (!s->keepsake.empty()) {
            EXPECT_TRUE(!stars->isActive() && stars->particleCount() == 0)
                << "kept while the burst still showed";
            EXPECT_EQ(s->closedEyes->opacity(), 0);
        }
    }
    ASSERT_NE(s->keepsake, "");
    // The burst lives 0.7 s and its stars at most 1.45 s more; the eyes shut at 3.1 s.
    EXPECT_GT(frame, 60);
    // The burst is over by 0.7 + 1.45 = 2.15 s, about frame 129, and frame 186 is 3.1 s, when the
    // eyes shut again. The keepsake has to fall between the two.
    EXPECT_LT(frame, 186);
    EXPECT_EQ(s->keepsake, Keepsakes::folder() + "/001.png");
    EXPECT_TRUE(logged("keepsake saved: " + s->keepsake));
    // The buttons are missing from the saved picture only; on the screen she can still press them.
    EXPECT_TRUE(s->homeButton->isVisible());
    EXPECT_TRUE(s->replayButton->isVisible());

    std::vector<unsigned char> bytes;
    ASSERT_TRUE(engine::FileSystem::readFile(s->keepsake, bytes));
    Image kept;
    ASSERT_TRUE(Image::decode(bytes.data(), bytes.size(), kept, nullptr));
    ASSERT_EQ(kept.width, 640);
    ASSERT_EQ(kept.height, 960);
    // Takes the rainbow's particles off the live screen, so they are not what makes the samples
    // below differ from the keepsake.
    s->rainbow->setVisible(false);
    frames(1);
    Image shot;
    ASSERT_TRUE(engine::Director::instance().renderer()->readScreen(shot));
    // The middle of the home button, at y 554, becomes row 406 from the top. A difference in any
    // one channel between the screen and the keepsake is enough to show the button was left out.
    const int homeX = 569, homeY = 960 - 554;
    Rgb onScreen = pixel(shot, homeX, homeY), inKeepsake = pixel(kept, homeX, homeY);
    EXPECT_FALSE(onScreen.r == inKeepsake.r && onScreen.g == inKeepsake.g &&
                 onScreen.b == inKeepsake.b)
        << "the home button is in the keepsake";
    const int albumX = 570, albumY = 960 - 304;
    onScreen = pixel(shot, albumX, albumY);
    inKeepsake = pixel(kept, albumX, albumY);
    EXPECT_FALSE(onScreen.r == inKeepsake.r && onScreen.g == inKeepsake.g &&
                 onScreen.b == inKeepsake.b)
        << "the album button is in the keepsake";
    // The snapshot's green block is at the mirror's centre in the saved file too, so leaving out
    // the buttons did not leave out the mirror picture.
    EXPECT_TRUE(isGreen(pixel(kept, 154, 960 - 684)));

    frames(120);  // one keepsake a visit, and its thumbnail beside it
    // The thumbnail must be finished before the folder is listed, or the comparison would depend
    // on timing.
    ThumbnailLoader::waitForSoon();
    // A set, because directory_iterator gives files in no particular order.
    std::set<std::string> files;
    for (const auto& f : std::filesystem::directory_iterator(Keepsakes::folder()))
        files.insert(f.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{"001.png", "001.thumb.png"}));
}

// Her make-up comes from this play-through's table: the cheek shade and the
// earrings as well as the lens and the lipstick, where that table put them.
// The shared choices go back to their launch values when the game stops.
class ShowcaseMakeUpTest : public makeup::MakeUpTest {
protected:
    // Changes without a fade, so two frames are enough. The cast gives null when another screen is
    // running, which is why callers assert the result before using it.
    LastScene* showcase() {
        SceneFlow::changeTo<LastScene>(0);
        frames(2);
        engine::Scene* scene = engine::Director::instance().runningScene();
        return scene ? dynamic_cast<LastScene*>(scene->children().front()) : nullptr;
    }
    // A point of the make-up screen's girl, as it lies on the showcase's face.
    static Vec2 onShowcaseFace(const LastScene* s, Vec2 makeUpPoint) {
        // The centre of the face on the make-up screen. A point's offset from it is shrunk by the
        // showcase face's scale and added to that face's centre: the cheeks at (315, 400.56) are
        // (-11, -129.3) from it, so at 0.3 they land about (-3.3, -38.8) from the showcase centre.
        const Vec2 makeUpFace(326, 529.85895f);
        engine::Size size = s->showcaseFace->contentSize();
        Vec2 centre = s->showcaseFace->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
        return centre + (makeUpPoint - makeUpFace) * s->showcaseFace->scale();
    }
    // Goes through world space, so the result does not depend on the sprite's anchor or on how
    // deep it sits under the face.
    static Vec2 worldCentre(const Sprite* n) {
        engine::Size size = n->contentSize();
        return n->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }
};

TEST_F(ShowcaseMakeUpTest, TheCheekShadeAndEarringsSheChoseAreOnHerFaceUntilANewPlayThrough) {
    HairSelectionScene::HairSelected = 2;
    // This open() comes from the make-up fixture and takes only the girl; the showcase is reached
    // later through showcase(), once the choices are made.
    open(2);
    chooseLipstick(5);
    chooseCheekShade(7);
    stepTo(4);
    tapItem(screen()->earringItems.get(), 4);
    LastScene* s = showcase();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->cheekShade, nullptr);
    ASSERT_NE(s->earrings, nullptr);
    EXPECT_EQ(s->cheekShade->picturePath(), "makeup scene/cheekshades/7.png");
    EXPECT_EQ(s->earrings->picturePath(), "makeup scene/ear rings/4.png");
    EXPECT_EQ(s->cheekShade->parent(), s->showcaseFace);
    EXPECT_EQ(s->earrings->parent(), s->showcaseFace);
    // The make-up screen's places and scales, over her cheeks and at her ears (the
    // earrings over her hair, as there).
    const struct {
        // One row per sprite: its place and scale on the make-up screen. Both are children of the
        // face, so scale() is their own factor, before the face's is applied, and can equal the
        // make-up screen's value.
        const Sprite* sprite;
        Vec2 onMakeUp;
        float scale;
    } placed[] = {{s->cheekShade, {315, 400.56335f}, 0.7f},
                  {s->earrings, {319, 385.35193f}, 0.75f}};
    for (const auto& p : placed) {
        Vec2 expected = onShowcaseFace(s, p.onMakeUp), got = worldCentre(p.sprite);
        // The expected and actual points go through different float arithmetic, hence a tolerance
        // of a hundredth of a point, not equality.
        EXPECT_NEAR(got.x, expected.x, 0.01f) << p.sprite->name();
        EXPECT_NEAR(got.y, expected.y, 0.01f) << p.sprite->name();
        EXPECT_FLOAT_EQ(p.sprite->scale(), p.scale);
    }
    EXPECT_GT(s->earrings->zOrder(), s->hair->zOrder());
    EXPECT_LT(s->cheekShade->zOrder(), s->lips->zOrder());
    EXPECT_EQ(s->lips->picturePath(), "makeup scene/lips/5.png");
    EXPECT_EQ(s->lens->picturePath(), "makeup scene/lense/1.png");  // no lens chosen

    // A new play-through: the girl is chosen again, the make-up table left bare.
    engine::Director::instance().replaceScene(CharacterSelectionScene::scene(), 0);
    // Lets the selection screen take over before it is tapped. The earlier showcase has been
    // replaced by now, so s must not be used again until it is assigned below.
    frames(2);
    tap(320, 400);  // the centre girl
    EXPECT_EQ(CharacterSelectionScene::charSelected, 1);
    open(1);
    s = showcase();
    ASSERT_NE(s, nullptr);
    // With nothing in the new table these pointers stay null and no sprite is made, unlike lens
    // and lips, which are always shown with some picture.
    EXPECT_EQ(s->cheekShade, nullptr);
    EXPECT_EQ(s->earrings, nullptr);
    EXPECT_EQ(names(s->showcaseFace),
              (std::vector<std::string>{"eyeBall", "lens", "closedEyes", "lips", "hair"}));
    // The lipstick of the earlier play-through stays, as the shared choices do.
    EXPECT_EQ(s->lips->picturePath(), "makeup scene/lips/5.png");
}

}  // namespace
