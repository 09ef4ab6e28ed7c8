// The make-up screen as built, stepped through and left: its nodes, the girl's
// pictures, the four tool screens, the finish button, the glance and the lens.

#include <string>
#include <vector>

#include "Classes/screens/LoadingScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"
#include "tests/game/support/MakeUpScreen.h"

using engine::Node;
using engine::Vec2;
using makeup::MakeUpTest;

namespace {

// An empty fixture still matters: TEST_F takes the suite's name from its first argument, so these
// tests run and filter under a name of their own while using MakeUpTest unchanged.
class MakeUpSceneTest : public MakeUpTest {};

// ASSERT_NE ends only this helper, not the test that called it. After a null node is reported the
// caller goes on, so callers that use the node again need it to be there.
void expectAt(const Node* n, float x, float y) {
    ASSERT_NE(n, nullptr);
    EXPECT_FLOAT_EQ(n->positionX(), x) << n->name();
    EXPECT_FLOAT_EQ(n->positionY(), y) << n->name();
}

// A null sprite comes back as "(none)", so a picture that was never made fails as an ordinary
// string mismatch showing both values, instead of crashing the test run.
std::string picture(const engine::Sprite* s) {
    return s ? s->picturePath() : "(none)";
}

TEST_F(MakeUpSceneTest, BuildsEveryNodeInItsPlace) {
    MakeUpScene* s = open(1);
    EXPECT_EQ(s->characterContainer->parent(), s);
    EXPECT_EQ(s->characterContainer->zOrder(), 2);
    EXPECT_EQ(s->background->parent(), s->characterContainer);
    expectAt(s->background, 320, 480);

    struct Row {
        Node* node;
        Node* parent;
        int z;
        float x, y;
        bool visible;
    };
    // At the start only the lens table, its case, the next arrow and the finish button are
    // visible. The arrows' rows take their parent from the arrow itself and give z 0 within it;
    // the depth that counts on screen is the parent's 20, checked after the loop.
    const Row rows[] = {
        {s->lensTable, s, 11, 320, 114.92963f, true},
        {s->lensCase, s, 12, 324, 165.63376f, true},
        {s->cheekTable, s, 11, 320, 114.92963f, false},
        {s->cheekArea(), s, 7, 315, 400.56335f, false},
        {s->cheekBrush(), s, 12, 130, 273.8028f, false},
        {s->cheekTool, s, 12, 422, 192.6759f, false},
        {s->cheekShadow(), s, 12, 130, 136.9014f, false},
        {s->lipsTable, s, 11, 320, 114.92963f, false},
        {s->lipsArea(), s, 7, 319, 347.32385f, false},
        {s->lipstick(), s, 12, 102, 238.30988f, false},
        {s->lipsTool, s, 12, 390, 218.02797f, false},
        {s->lipsShadow(), s, 12, 102, 130.14093f, false},
        {s->lipsCap, s, 12, 170, 147.04233f, false},
        {s->earringTable, s, 11, 320, 114.92963f, false},
        {s->earringCase, s, 12, 308, 223.09848f, false},
        {s->earringSprite, s, 11, 319, 385.35193f, false},
        {s->nextArrow, s->nextArrow->parent(), 0, 595, 360.94363f, true},
        {s->backArrow, s->backArrow->parent(), 0, 41, 360.94363f, false},
        {s->finishButton, s, 20, 568, 668.73224f, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.node->name());
        EXPECT_EQ(r.node->parent(), r.parent);
        EXPECT_EQ(r.node->zOrder(), r.z);
        expectAt(r.node, r.x, r.y);
        EXPECT_EQ(r.node->isVisible(), r.visible);
    }
    EXPECT_FLOAT_EQ(s->cheekArea()->scale(), 0.7f);
    EXPECT_FLOAT_EQ(s->lipsArea()->scale(), 0.8f);
    EXPECT_FLOAT_EQ(s->earringSprite->scale(), 0.75f);
    EXPECT_FLOAT_EQ(s->backArrow->rotation(), -180);
    EXPECT_EQ(s->nextArrow->parent()->zOrder(), 20);
    EXPECT_EQ(s->nextArrow->parent()->parent(), s);

    // Tables and tools are made in the order of the tool screens, so among equal
    // z-orders the later ones draw on top.
    std::vector<Node*> order;
    for (Node* c : s->children()) order.push_back(c);
    // The index is a node's place in the child list, which settles drawing only between equal
    // z-orders. The four tables share 11, and the lens case and cheek brush share 12, so just such
    // pairs are compared.
    auto index = [&](Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    EXPECT_LT(index(s->lensTable), index(s->cheekTable));
    EXPECT_LT(index(s->cheekTable), index(s->lipsTable));
    EXPECT_LT(index(s->lipsTable), index(s->earringTable));
    EXPECT_LT(index(s->lensCase), index(s->cheekBrush()));

    EXPECT_EQ(s->currentScreen, 1);
    EXPECT_TRUE(s->lensScreenOn);
    EXPECT_FALSE(s->cheekScreenOn || s->lipsScreenOn || s->earringScreenOn);
    EXPECT_FALSE(s->cheekShadePicked() || s->lipstickPicked());
    // Both stay null until a shade has been chosen, so code that runs on an early touch of the
    // table brush has to allow for that.
    EXPECT_EQ(s->brushInHand(), nullptr);
    EXPECT_EQ(s->cheekMaskLayer(), nullptr);
    // One star burst at once, and the banner.
    ASSERT_NE(s->effects.latestStars(), nullptr);
    EXPECT_EQ(s->effects.latestStars()->parent(), s);
    // The whole list is compared, so a build that made a second call to Java, or showed the banner
    // twice, would fail here.
    EXPECT_EQ(java().calls, std::vector<std::string>{"showAddBanner"});
}

TEST_F(MakeUpSceneTest, StripsHoldTheirItemsLeftToRight) {
    MakeUpScene* s = open(1);
    // One size serves all four rows: every strip is measured against the lens table, so a table
    // picture of another size would need its own figures here.
    engine::Size table = s->lensTable->contentSize();
    struct Row {
        engine::ScrollView* strip;
        engine::ObjectList* items;
        engine::Sprite* table;
        size_t count;
        float contentW, contentH, firstX, itemY;
        const char* picture;
        bool touch;
    };
    // Content widths are multiples of the 640-point screen: 2.1 gives 1344 for ten items, 4.35
    // gives 2784 for the fifteen cheek shades and 3.65 gives 2336 for the lipsticks. First items
    // stand at 38.4 or 64.
    const Row rows[] = {
        {s->lensStrip, s->lensItems.get(), s->lensTable, 10, 640 * 2.1f, table.height - 70,
         640 * 0.06f, 960 * 0.01f, "makeup scene/lense/grid/%d.png", true},
        {s->cheekStrip, s->cheekItems.get(), s->cheekTable, 15, 640 * 4.35f, table.height + 7,
         640 * 0.1f, 960 * 0.02f, "makeup scene/cheekshades/grid/%d.png", false},
        {s->lipsStrip, s->lipsItems.get(), s->lipsTable, 15, 640 * 3.65f, table.height + 7,
         640 * 0.1f, 960 * 0.01f, "makeup scene/lips/grid/%d.png", false},
        {s->earringStrip, s->earringItems.get(), s->earringTable, 10, 640 * 2.1f, table.height - 30,
         640 * 0.06f, 960 * 0.01f, "makeup scene/ear rings/grid/%d.png", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.strip->name());
        EXPECT_EQ(r.strip->parent(), r.table);
        EXPECT_EQ(r.strip->zOrder(), 7);
        // A strip is marked visible even while its table is hidden, so this flag cannot tell which
        // tool screen is on. The touch flag has to be switched separately, and at the start only
        // the lens strip has it.
        EXPECT_TRUE(r.strip->isVisible());
        EXPECT_EQ(r.strip->isTouchEnabled(), r.touch);
        EXPECT_FLOAT_EQ(r.strip->viewSize().width, table.width);
        EXPECT_FLOAT_EQ(r.strip->viewSize().height, table.height - 120);
        EXPECT_FLOAT_EQ(r.strip->scrollContentSize().width, r.contentW);
        EXPECT_FLOAT_EQ(r.strip->scrollContentSize().height, r.contentH);
        ASSERT_EQ(r.items->count(), r.count);
        float x = r.firstX;
        for (size_t i = 0; i < r.count; ++i) {
            auto* item = r.items->itemAt<engine::Sprite>(i);
            char path[96];
            // Items are stored from 0 but pictures and tags count from 1: index 0 is "1.png" with
            // tag 1. An item's tag is therefore also its picture number.
            std::snprintf(path, sizeof path, r.picture, int(i + 1));
            EXPECT_EQ(picture(item), path);
            EXPECT_EQ(item->tag(), int(i + 1));
            EXPECT_EQ(item->parent(), r.strip->container());
            EXPECT_EQ(item->zOrder(), 8);
            EXPECT_FLOAT_EQ(item->positionX(), x);
            EXPECT_FLOAT_EQ(item->positionY(), r.itemY);
            // Each place depends on the width of the item before it, plus a gap of 50: an item 100
            // wide at 38.4 would put the next at 188.4. One wrong width shifts every later item.
            x += item->boundingBox().size.width + 50;
        }
    }
    // The cheek and lipstick strips log their items as they are filled.
    EXPECT_EQ(countLogged("i 15"), 2);
    // Two means one line from each 15-item strip, and it holds only if whole lines are matched. As
    // a prefix, "i 1" would also find "i 10" to "i 15", seven per strip and 14 in all.
    EXPECT_EQ(countLogged("i 1"), 2);
}

TEST_F(MakeUpSceneTest, EachGirlWearsHerOwnPiecesAndGirlThreeBorrowsAllButHerHair) {
    struct Row {
        int girl;
        const char* folder;
        const char* hairFolder;
        Vec2 hairAt;
    };
    // Girl 3 differs from girl 2 in two things only, the hair's folder and the hair's place; the
    // other five pictures are expected from "character2" for both.
    for (const Row& r : {Row{1, "character1", "character1", {303, 328.73236f}},
                         Row{2, "character2", "character2", {301, 247.60559f}},
                         Row{3, "character2", "character3", {244, 208.73233f}}}) {
        SCOPED_TRACE(r.girl);
        MakeUpScene* s = open(r.girl);
        std::string f = std::string("makeup scene/") + r.folder + "/";
        EXPECT_EQ(picture(s->body), f + "body.png");
        EXPECT_EQ(picture(s->face), f + "face.png");
        EXPECT_EQ(picture(s->eyeBall), f + "eyeBall.png");
        EXPECT_EQ(picture(s->lensSprite), f + "lense.png");
        EXPECT_EQ(picture(s->lips), f + "lips.png");
        EXPECT_EQ(picture(s->hair), std::string("makeup scene/") + r.hairFolder + "/hair.png");
        expectAt(s->hair, r.hairAt.x, r.hairAt.y);
        EXPECT_EQ(s->hair->parent(), s);
        // At 10 the hair lies over the girl's container (2) and the cheek and lip areas (7), but
        // under the tables (11) and tools (12).
        EXPECT_EQ(s->hair->zOrder(), 10);
        // Everything but the hair is what the make-up layers copy.
        for (Node* n : {(Node*)s->body, (Node*)s->face, (Node*)s->eyeBall, (Node*)s->lensSprite,
                        (Node*)s->lips})
            EXPECT_EQ(n->parent(), s->characterContainer) << n->name();
        // The lens sits above the eyeball and below the face, so when a glance shifts it the face
        // picture still covers whatever slides past the eye.
        EXPECT_EQ(s->eyeBall->zOrder(), 1);
        EXPECT_EQ(s->lensSprite->zOrder(), 2);
        EXPECT_EQ(s->face->zOrder(), 3);
        EXPECT_EQ(s->lips->zOrder(), 4);
        expectAt(s->lensSprite, 313, 508.7324f);
    }
}

TEST_F(MakeUpSceneTest, AGirlNumberOutsideOneToThreeBuildsNoGirlAndTheScreenStillWorks) {
    // With no girl the lens sprite is null, yet a lens choice, a drag and the lifted finger all
    // reach code that would move it. The choice must still be recorded in LensSelected.
    MakeUpScene* s = open(7);
    EXPECT_EQ(s->body, nullptr);
    EXPECT_EQ(s->lensSprite, nullptr);
    tapItem(s->lensItems.get(), 2);  // a lens choice with no girl to wear it
    drag(Vec2(300, 300), Vec2(320, 320));
    EXPECT_EQ(MakeUpScene::LensSelected, 2);
}

// What each tool screen shows and answers to, reached forward and back.
struct ToolScreen {
    int number;
    bool backArrowShown, nextArrowShown;
};

void expectToolScreen(MakeUpScene* s, const ToolScreen& t) {
    SCOPED_TRACE("tool screen " + std::to_string(t.number));
    EXPECT_EQ(s->currentScreen, t.number);
    struct Group {
        int number;
        bool flag;
        engine::ScrollView* strip;
        std::vector<Node*> nodes;
    };
    // The flags are copied when this table is built, so it has to be made afresh on each call,
    // after the step being checked. Matching on the number makes exactly one group expected on and
    // the other three off.
    const Group groups[] = {
        {1, s->lensScreenOn, s->lensStrip, {s->lensTable, s->lensCase}},
        {2,
         s->cheekScreenOn,
         s->cheekStrip,
         {s->cheekTable, s->cheekTool, s->cheekBrush(), s->cheekShadow()}},
        {3,
         s->lipsScreenOn,
         s->lipsStrip,
         {s->lipsTable, s->lipsCap, s->lipsShadow(), s->lipsTool, s->lipstick()}},
        {4, s->earringScreenOn, s->earringStrip, {s->earringTable, s->earringCase}},
    };
    for (const Group& g : groups) {
        bool on = g.number == t.number;
        EXPECT_EQ(g.flag, on) << "flag of screen " << g.number;
        EXPECT_EQ(g.strip->isTouchEnabled(), on) << g.strip->name();
        for (Node* n : g.nodes) EXPECT_EQ(n->isVisible(), on) << n->name();
    }
    EXPECT_EQ(s->backArrow->isVisible(), t.backArrowShown);
    EXPECT_EQ(s->nextArrow->isVisible(), t.nextArrowShown);
    // Arrows are never disabled, even at the ends where one is hidden. Visibility alone has to
    // keep a hidden arrow from taking a tap.
    EXPECT_TRUE(s->nextArrow->isEnabled());
    EXPECT_TRUE(s->backArrow->isEnabled());
    EXPECT_TRUE(s->finishButton->isVisible());
}

TEST_F(MakeUpSceneTest, TheArrowsStepThroughTheFourToolScreensAndBack) {
    MakeUpScene* s = open(2);
    const ToolScreen screens[] = {
        {1, false, true}, {2, true, true}, {3, true, true}, {4, true, false}};
    expectToolScreen(s, screens[0]);
    for (int n = 2; n <= 4; ++n) {
        stepTo(n);
        expectToolScreen(s, screens[n - 1]);
        EXPECT_TRUE(logged("current Screen in Next " + std::to_string(n)));
    }
    for (int n = 3; n >= 1; --n) {
        stepTo(n);
        expectToolScreen(s, screens[n - 1]);
        EXPECT_TRUE(logged("current Screen in back " + std::to_string(n)));
    }
    // Three steps forward and three back make six taps, so each step plays the sound once and
    // opening the screen does not play it.
    EXPECT_EQ(countEffects("sounds vanitoria/general_button3.mp3"), 6);
    // The hidden arrow on either end ignores taps there.
    tap(41, 360.94363f);
    EXPECT_EQ(s->currentScreen, 1);
}

TEST_F(MakeUpSceneTest, AnArrowCallbackFromAnyOtherSenderDoesNothing) {
    MakeUpScene* s = open(1);
    // Each callback acts only for its own arrow, and a null sender counts as a stranger too. The
    // silent sound count shows that the sender is tested before anything else happens.
    s->menuNext(s->backArrow);
    s->menuBack(s->nextArrow);
    s->menuNext(nullptr);
    EXPECT_EQ(s->currentScreen, 1);
    EXPECT_EQ(countEffects("sounds vanitoria/general_button3.mp3"), 0);
}

TEST_F(MakeUpSceneTest, OnlyTheShownStripAnswersTouches) {
    MakeUpScene* s = open(1);
    // The lens strip's item 3 and the earring strip's item 3 share a place.
    tapItem(s->earringItems.get(), 3);
    EXPECT_EQ(MakeUpScene::LensSelected, 3);
    EXPECT_FALSE(s->earringSprite->isVisible());
    EXPECT_FALSE(s->cheekShadePicked());
    EXPECT_FALSE(s->lipstickPicked());
}

TEST_F(MakeUpSceneTest, TheFinishButtonLeavesForTheLoadingScreenFromEveryToolScreen) {
    for (int tool = 1; tool <= 4; ++tool) {
        SCOPED_TRACE(tool);
        // The sound counts below are exact, so what earlier passes played has to be dropped first;
        // otherwise the second pass would count two clicks.
        audioCalls().clear();
        std::vector<std::string> changes;
        engine::Director::instance().setSceneObserver([&](const std::string& name, float fade) {
            // The fade is cut to whole tenths: 0.1 would be noted as "1", while anything from 0 to
            // just under 0.1 reads "0". The observer holds a reference to this pass's list, which
            // is why it is taken off before the pass ends.
            changes.push_back(name + " " + std::to_string(int(fade * 10)));
        });
        // sceneNum is static and keeps the 2 left by the pass before. Without this reset the check
        // after the press would succeed even if the button set nothing.
        LoadingScene::sceneNum = 1;
        MakeUpScene* s = open(1);
        stepTo(tool);
        engine::Vec2 p = s->finishButton->position();
        // The finger is never lifted: the button acts on the touch going down, and sceneNum and
        // the change request are both expected at once. Only the swap of the running scene needs
        // the frames that follow.
        down(p.x, p.y);
        EXPECT_EQ(LoadingScene::sceneNum, 2);
        EXPECT_EQ(changes, std::vector<std::string>{"LoadingScene 0"});
        EXPECT_EQ(countEffects("btnclick.wav"), 1);
        EXPECT_EQ(countEffects("sounds vanitoria/button_tap_new.mp3"), 1);
        frames(2);
        ASSERT_NE(engine::Director::instance().runningScene(), nullptr);
        EXPECT_STREQ(engine::Director::instance().runningScene()->children().front()->typeName(),
                     "LoadingScene");
        engine::Director::instance().setSceneObserver(nullptr);
    }
}

TEST_F(MakeUpSceneTest, GlanceTowardFollowsTheSixTestsInTheirOrder) {
    MakeUpScene* s = open(1);
    struct Case {
        Vec2 point;
        Vec2 lens;
    };
    const Vec2 unchanged(1, 1);
    // The bands do not share their edges: x 170 counts as left when the point is low (lens at 306)
    // but as middle when it is high (314). At 470 both are still middle, and 471 is already right.
    // Height 480 matches no test.
    const Case cases[] = {
        {{100, 200}, {306, 498.59158f}}, {{170, 200}, {306, 498.59158f}},
        {{300, 200}, {313, 495.21124f}}, {{470, 200}, {313, 495.21124f}},
        {{500, 200}, {323, 499.4366f}},  {{100, 700}, {304, 521.40845f}},
        {{170, 700}, {314, 521.40845f}}, {{300, 700}, {314, 521.40845f}},
        {{470, 700}, {314, 521.40845f}}, {{471, 700}, {325, 520.5634f}},
        {{100, 480}, unchanged},         {{320, 480}, unchanged},
        {{600, 480}, unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + ", " + std::to_string(c.point.y));
        // The lens is parked at (1, 1) before each case, so a point that matches no test leaves it
        // there. Without this, such a case would show the previous case's answer.
        s->lensSprite->setPosition(1, 1);
        s->glanceToward(c.point);
        expectAt(s->lensSprite, c.lens.x, c.lens.y);
    }
}

TEST_F(MakeUpSceneTest, EveryTouchEndPutsTheLensBackAtRest) {
    MakeUpScene* s = open(1);
    // Nothing on screen at this place: only the lens reset happens.
    s->lensSprite->setPosition(300, 500);
    tap(600, 900);
    // This resting place is not where the lens is built: it starts at (313, 508.7324) and moves
    // here at the first touch end.
    expectAt(s->lensSprite, 316, 512.95776f);
    // A lens choice glances toward the strip, and the lifted finger resets it.
    tapItem(s->lensItems.get(), 1);
    expectAt(s->lensSprite, 316, 512.95776f);
    // The finger is held so the glance can be seen, since a full tap has already undone it by the
    // time it returns. The touch falls in the low middle band, giving the same lens place as the
    // point (300, 200).
    down(s->lensItems->itemAt<engine::Sprite>(1)->convertToWorldSpace(Vec2(45, 90)).x, 10);
    expectAt(s->lensSprite, 313, 495.21124f);
    // The finger lifts far from where it went down, which shows that the reset does not depend on
    // where the touch ends.
    up(0, 0);
    expectAt(s->lensSprite, 316, 512.95776f);
}

TEST_F(MakeUpSceneTest, TheBackKeyAsksForTheExitDialogueAndTheScreenStays) {
    MakeUpScene* s = open(1);
    engine::TouchDispatcher::instance().dispatchBackKey();
    // Only the last call is compared, because the banner call from building the screen is already
    // in the list.
    EXPECT_EQ(java().calls.back(), "showExitDialogue");
    EXPECT_TRUE(logged("You pressed back button"));
    EXPECT_EQ(engine::Director::instance().runningScene()->children().front(), s);
}

}  // namespace
