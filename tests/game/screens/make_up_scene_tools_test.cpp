// The cheek brush and the lipstick as the screen handles them: choosing a
// shade, the layer and tools it makes, picking up, following the finger,
// turning, and putting back.

#include <string>
#include <vector>

#include "Classes/makeup/MaskLayer.h"
#include "engine/scene/Sprite.h"
#include "tests/game/support/MakeUpScreen.h"

using engine::Sprite;
using engine::Vec2;

namespace {

// An empty subclass: it keeps the set-up of the shared base fixture and gives these tests a suite
// name of their own.
class MakeUpToolsTest : public makeup::MakeUpTest {};

// A null node and a node that is not a Sprite both read "(none)", since dynamic_cast gives null
// for either, so a failed comparison prints a text instead of crashing.
std::string picture(const engine::Node* n) {
    auto* s = dynamic_cast<const Sprite*>(n);
    return s ? s->picturePath() : "(none)";
}

// Looks at direct children only; each comparison adds 0 or 1.
int countChildren(const engine::Node* parent, const std::string& picturePath) {
    int n = 0;
    for (const engine::Node* c : parent->children()) n += picture(c) == picturePath;
    return n;
}

// The ASSERT leaves this helper only, and the calling test runs on. A test that goes on to
// dereference the same node needs an ASSERT of its own, as the layer and the tool in hand have
// below.
void expectAt(const engine::Node* n, Vec2 p) {
    ASSERT_NE(n, nullptr);
    EXPECT_FLOAT_EQ(n->positionX(), p.x) << n->name();
    EXPECT_FLOAT_EQ(n->positionY(), p.y) << n->name();
}

// What a choice sets up, per tool.
struct Tool {
    const char* name;
    int screen;
    // Both pictures are printf formats with one %d for the shade; numbered() fills them in.
    const char* toolPicture;
    const char* shadePicture;
    // For the tool and its shadow: rest is where each settles, hop the top of its jump. Only the
    // height of a hop is compared.
    Vec2 rest, hop, shadowHop, shadowRest;
    float shadeScale;
};
// Each hop is 10 above its rest: 273.8028 to 283.8028 for the brush, 136.9014 to 146.9014 for its
// shadow.
const Tool kCheek{"cheek",
                  2,
                  "makeup scene/cheekshades/brushes/%d.png",
                  "makeup scene/cheekshades/%d.png",
                  {130, 273.8028f},
                  {130, 283.8028f},
                  {130, 146.9014f},
                  {130, 136.9014f},
                  0.7f};
const Tool kLips{"lips",
                 3,
                 "makeup scene/lips/lipsticks/%d.png",
                 "makeup scene/lips/%d.png",
                 {102, 238.30988f},
                 {102, 248.30988f},
                 {102, 140.14093f},
                 {102, 130.14093f},
                 0.8f};

// The format must hold exactly one int conversion. With "makeup scene/lips/%d.png" and 4 it gives
// "makeup scene/lips/4.png"; a result over 95 characters would be cut.
std::string numbered(const char* format, int n) {
    char p[96];
    std::snprintf(p, sizeof p, format, n);
    return p;
}

TEST_F(MakeUpToolsTest, AChoiceLoadsTheToolMakesALayerAndWritesTheChoice) {
    for (const Tool* t : {&kCheek, &kLips}) {
        SCOPED_TRACE(t->name);
        MakeUpScene* s = open(1);
        const bool cheek = t == &kCheek;
        stepTo(t->screen);
        // Drops the sounds made while stepping, so that front() below is the first sound of the
        // tap.
        audioCalls().clear();
        // Read once, before the tap, and still used after it: the choice has to keep the same
        // shadow sprite. The tool is replaced, so it is read again after the tap.
        Sprite* shadow = cheek ? s->cheekShadow() : s->lipsShadow();
        Sprite* oldTool = cheek ? s->cheekBrush() : s->lipstick();
        tapItem(cheek ? s->cheekItems.get() : s->lipsItems.get(), 4);
        Sprite* tool = cheek ? s->cheekBrush() : s->lipstick();
        Sprite* hand = cheek ? s->brushInHand() : s->lipstickInHand();
        MaskLayer* layer = cheek ? s->cheekMaskLayer() : s->lipsMaskLayer();

        EXPECT_EQ(audioCalls().front(), "effect sounds vanitoria/general_button3.mp3");
        ASSERT_NE(s->effects.latestGlitter(), nullptr);
        EXPECT_FLOAT_EQ(s->effects.latestGlitter()->positionX(), 108);
        EXPECT_TRUE(cheek ? s->cheekShadePicked() : s->lipstickPicked());
        EXPECT_EQ(cheek ? MakeUpScene::CheekShadeSelected : MakeUpScene::LipsSelected, 4);

        // A new tool of that shade on the table; the plain one is gone.
        (void)oldTool;
        // Looks for the plain tool by its picture and not through the old pointer, which may
        // dangle once the node is gone.
        EXPECT_EQ(countChildren(s, cheek ? "makeup scene/buttons/cheekshades/brush.png"
                                         : "makeup scene/buttons/lips/lipstick.png"),
                  0);
        EXPECT_EQ(picture(tool), numbered(t->toolPicture, 4));
        EXPECT_EQ(tool->parent(), s);
        EXPECT_EQ(tool->zOrder(), 12);
        EXPECT_TRUE(tool->isVisible());
        // It hops with its shadow: up for half a second, then back.
        float top = 0, shadowTop = 0;
        // Goes frame by frame because the peak would be missed if all 60 frames ran in one call.
        // The loop must also outlast the hop, as the rest positions are checked right after it.
        for (int f = 0; f < 60; ++f) {
            frames(1);
            top = std::max(top, tool->positionY());
            shadowTop = std::max(shadowTop, shadow->positionY());
        }
        // Equality holds only if some frame lands on the very top and none goes past it.
        EXPECT_FLOAT_EQ(top, t->hop.y);
        EXPECT_FLOAT_EQ(shadowTop, t->shadowHop.y);
        expectAt(tool, t->rest);
        expectAt(shadow, t->shadowRest);

        // The layer on the screen at z 4, its object the shade, its stamp the dot.
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->parent(), s);
        EXPECT_EQ(layer->zOrder(), 4);
        EXPECT_EQ(picture(layer->object()), numbered(t->shadePicture, 4));
        EXPECT_FLOAT_EQ(layer->object()->scale(), t->shadeScale);
        EXPECT_EQ(picture(layer->maskSprite()), "dot.png");
        expectAt(layer->maskSprite(), {30, 750});

        // The tool in hand waits hidden, tagged with the shade.
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(picture(hand), numbered(t->toolPicture, 4));
        // Table and hand have separate sprites with the same picture; picking up and putting back
        // swap which of the two is visible.
        EXPECT_FALSE(hand->isVisible());
        EXPECT_EQ(hand->tag(), 4);
        EXPECT_EQ(hand->zOrder(), 12);
        expectAt(hand, t->rest);
        // The state dump names the nodes after the members that keep them.
        EXPECT_EQ(hand->name(), cheek ? "brushInHand" : "lipstickInHand");
        EXPECT_EQ(layer->name(), cheek ? "cheekMaskLayer" : "lipsMaskLayer");
        EXPECT_EQ(tool->name(), cheek ? "cheekBrush" : "lipstick");

        // A second choice: a new tool in hand; the earlier one stays, hidden.
        tapItem(cheek ? s->cheekItems.get() : s->lipsItems.get(), 2);
        Sprite* second = cheek ? s->brushInHand() : s->lipstickInHand();
        EXPECT_NE(second, hand);
        // The old pointer may be used here only because the earlier tool stays a child of the
        // screen. If a choice removed it, these lines would read a freed node.
        EXPECT_EQ(hand->parent(), s);
        EXPECT_FALSE(hand->isVisible());
        // The earlier tool gives up its name, so just one node answers to the member's name in the
        // dump.
        EXPECT_EQ(hand->name(), "");
        EXPECT_EQ(second->name(), cheek ? "brushInHand" : "lipstickInHand");
        EXPECT_EQ(cheek ? MakeUpScene::CheekShadeSelected : MakeUpScene::LipsSelected, 2);
    }
}

// Calls the set-up methods directly instead of tapping, so the new log lines come from that call
// alone. The shades are taken in pairs that share a place: 1 and 2, 3 and 5, 6 and 15.
TEST_F(MakeUpToolsTest, EachLipstickLaysItsColourWhereItsLipsAre) {
    struct Case {
        int n;
        Vec2 at;
        // Read as a flag: any value but 0 expects the one extra line.
        int conditionLines;
    };
    MakeUpScene* s = open(2);
    stepTo(3);
    for (const Case& c : {Case{1, {319, 352.32385f}, 0}, Case{2, {319, 352.32385f}, 0},
                          Case{3, {318, 350.70416f}, 1}, Case{5, {318, 350.70416f}, 1},
                          Case{6, {319, 343.94348f}, 1}, Case{15, {319, 343.94348f}, 1}}) {
        SCOPED_TRACE(c.n);
        // Marks where the log ends now. With 12 lines before the call, the copy below starts at
        // index 12 and holds just what the call added.
        size_t before = logLines().size();
        s->setMaskingParamsForLips(c.n);
        std::vector<std::string> lines(logLines().begin() + long(before), logLines().end());
        // Shade 1 expects its tag line alone, shade 3 the tag line and then the condition line.
        // Whole lists are compared, so a surplus line fails too.
        std::vector<std::string> expected{"tag of lipstick " + std::to_string(c.n)};
        if (c.conditionLines) expected.push_back("in Condition tag");
        EXPECT_EQ(lines, expected);
        expectAt(s->lipsMaskLayer()->object(), c.at);
        EXPECT_EQ(MakeUpScene::LipsSelected, c.n);
    }
    s->setMaskingParamsForCheekShade(9);
    expectAt(s->cheekMaskLayer()->object(), {315, 400.56335f});
}

TEST_F(MakeUpToolsTest, TheHeldToolFollowsTheFingerTurnsAndGoesBackWithABurstAndAVoice) {
    MakeUpScene* s = open(1);
    chooseCheekShade(3);
    // Lets the hop end, so the brush lies still when its position is read for the press.
    frames(60);
    audioCalls().clear();
    down(s->cheekBrush()->positionX(), s->cheekBrush()->positionY());
    EXPECT_EQ(audioCalls(),
              std::vector<std::string>{"effect sounds vanitoria/general_button3.mp3"});
    EXPECT_FALSE(s->cheekBrush()->isVisible());
    ASSERT_TRUE(s->brushInHand()->isVisible());

    // The brush leans toward the middle line of the screen; on it, it keeps its lean.
    struct Step {
        Vec2 finger;
        float rotation;
    };
    // The order matters. At 400, right of the middle at 320, the brush turns to -30 and 320 keeps
    // that; at 200 it turns to 30 and 320 keeps that instead. Visiting 320 after each side shows
    // that the lean there comes from the last side, not from a fixed value.
    for (const Step& st : {Step{{400, 200}, -30}, Step{{320, 200}, -30}, Step{{200, 200}, 30},
                           Step{{320, 210}, 30}}) {
        move(st.finger.x, st.finger.y);
        expectAt(s->brushInHand(), st.finger);
        EXPECT_FLOAT_EQ(s->brushInHand()->rotation(), st.rotation) << st.finger.x;
        // The stamp sits 40 left of the finger and 70 above it: a finger at 400, 200 stamps at
        // 360, 270.
        expectAt(s->cheekMaskLayer()->maskSprite(), {st.finger.x - 40, st.finger.y + 70});
        EXPECT_FALSE(s->cheekShadow()->isVisible());
    }
    // The girl looks at the brush: down and in the band.
    expectAt(s->lensSprite, {313, 495.21124f});

    // Counts from here, as the log may already hold such lines; the release must add exactly one.
    int voices = countLogged("playing random sound here...");
    engine::Node* stars = s->effects.latestStars();
    up(320, 210);
    EXPECT_FALSE(s->brushInHand()->isVisible());
    EXPECT_TRUE(s->cheekBrush()->isVisible());
    EXPECT_TRUE(s->cheekShadow()->isVisible());
    // A burst is told by its node: the latest stars must be another node than before the release.
    EXPECT_NE(s->effects.latestStars(), stars);
    EXPECT_EQ(countLogged("playing random sound here..."), voices + 1);
    expectAt(s->lensSprite, {316, 512.95776f});

    // The lipstick always leans the same way.
    chooseLipstick(2);
    down(s->lipstick()->positionX(), s->lipstick()->positionY());
    // One place on each side of 320, where the brush would change its lean.
    for (float x : {100.0f, 500.0f}) {
        move(x, 200);
        EXPECT_FLOAT_EQ(s->lipstickInHand()->rotation(), -30) << x;
    }
    up(500, 200);
}

TEST_F(MakeUpToolsTest, ToolsWaitOnTheirOwnScreenAndMovesWithoutAToolChangeNothing) {
    MakeUpScene* s = open(1);
    chooseCheekShade(1);
    chooseLipstick(1);
    // On the lipstick screen the brush cannot be picked up nor paint.
    Vec2 brushPlace = s->cheekBrush()->position();
    down(brushPlace.x, brushPlace.y);
    EXPECT_FALSE(s->brushInHand()->isVisible());
    move(300, 300);
    // Still at rest and not at 300, 300: the press did not pick it up, so the move had nothing to
    // carry.
    expectAt(s->brushInHand(), {130, 273.8028f});
    up(300, 300);
    // Stepping away hid the loaded brush; stepping back shows it; layers stay.
    EXPECT_FALSE(s->cheekBrush()->isVisible());
    stepTo(2);
    EXPECT_TRUE(s->cheekBrush()->isVisible());
    EXPECT_EQ(s->cheekMaskLayer()->parent(), s);
    EXPECT_EQ(s->lipsMaskLayer()->parent(), s);
    // A finger moving with nothing held leaves the lens and the tools alone.
    s->lensSprite->setPosition(316, 512.95776f);
    // Starts away from the tools and crosses much of the screen, so a lens or tool that followed a
    // free finger would end up elsewhere.
    drag(Vec2(500, 700), Vec2(100, 100));
    expectAt(s->lensSprite, {316, 512.95776f});
    expectAt(s->brushInHand(), {130, 273.8028f});
}

// Two choices in a row on each screen, so the second has to replace a chosen pair and not just the
// one worn at the start.
TEST_F(MakeUpToolsTest, LensAndEarringChoicesGoOnAtOnceWithABurstAndTwoSounds) {
    MakeUpScene* s = open(1);
    struct Case {
        int screen;
        int n;
    };
    for (const Case& c : {Case{1, 4}, Case{1, 7}, Case{4, 2}, Case{4, 9}}) {
        SCOPED_TRACE(std::to_string(c.screen) + " " + std::to_string(c.n));
        stepTo(c.screen);
        bool lens = c.screen == 1;
        Sprite* before = lens ? s->lensSprite : s->earringSprite;
        engine::Node* stars = s->effects.latestStars();
        engine::Node* glitter = s->effects.latestGlitter();
        audioCalls().clear();
        tapItem(lens ? s->lensItems.get() : s->earringItems.get(), c.n);
        // Read again after the tap, because the choice puts a new sprite into the member.
        Sprite* now = lens ? s->lensSprite : s->earringSprite;
        (void)before;
        EXPECT_TRUE(now->isVisible());
        // One pair worn at a time: the new one replaced the old.
        int worn = 0;
        // Lenses hang on the character container, earrings on the screen itself. The cast gives
        // both arms of the choice one pointer type.
        for (engine::Node* n : (lens ? (engine::Node*)s->characterContainer : s)->children())
            worn += n->name() == (lens ? "lensSprite" : "earringSprite");
        EXPECT_EQ(worn, 1);
        if (lens) {
            EXPECT_EQ(picture(now), numbered("makeup scene/lense/%d.png", c.n));
            EXPECT_EQ(now->parent(), s->characterContainer);
            EXPECT_EQ(now->zOrder(), 2);
            EXPECT_EQ(MakeUpScene::LensSelected, c.n);
        } else {
            EXPECT_EQ(picture(now), numbered("makeup scene/ear rings/%d.png", c.n));
            EXPECT_EQ(now->parent(), s);
            EXPECT_EQ(now->zOrder(), 11);
            EXPECT_FLOAT_EQ(now->scale(), 0.75f);
            expectAt(now, {319, 385.35193f});
            EXPECT_EQ(MakeUpScene::EarRingSelected, c.n);
        }
        // Stops here on a wrong count, since the lines below index into the list. The third call
        // is counted but not named.
        ASSERT_EQ(audioCalls().size(), 3u);
        EXPECT_EQ(audioCalls()[0], "effect sounds vanitoria/general_button3.mp3");
        EXPECT_EQ(audioCalls()[1], "effect sounds vanitoria/sparkle.mp3");
        EXPECT_NE(s->effects.latestStars(), stars);
        EXPECT_EQ(s->effects.latestGlitter(), glitter);  // glitter is for shades only
    }
}

}  // namespace
