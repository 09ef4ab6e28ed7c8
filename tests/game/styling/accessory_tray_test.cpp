// The decorating tools as a player uses them: taps and holds on a bare screen
// that routes its touches through the tray in the styling screens' order.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "tests/game/support/DecoratingScreen.h"

using decorating::DecoratingTest;
using engine::Node;
using engine::Sprite;
using engine::Vec2;

namespace {

// Fixture for all tests here but the jewel flag ones. Each test starts on a fresh screen with
// nothing placed, drives the tray mostly through touches, and reads the result back from the
// nodes, the click count and the feedback log. Placed accessories are counted from 0 in the order
// they were placed, while grid choices are counted from 1.
class AccessoryTrayTest : public DecoratingTest {
protected:
    void SetUp() override {
        // The base must be set up before start() can build the screen. A test may call start()
        // again to get an empty tray.
        DecoratingTest::SetUp();
        start();
    }

    Sprite* placed(size_t i) const { return tray().placedAccessories()->itemAt<Sprite>(i); }
    // Needs at least one placed accessory: with none, count() - 1 is no valid index.
    Sprite* lastPlaced() const { return placed(tray().placedAccessories()->count() - 1); }
    // Choice n sits at index n - 1, so jewelItem(5) reads index 4, the node tagged 5.
    Sprite* jewelItem(int n) const { return tray().jewelItems()->itemAt<Sprite>(n - 1); }
    Sprite* catcherItem(int n) const { return tray().catcherItems()->itemAt<Sprite>(n - 1); }
    void tapAt(Vec2 p) { tap(p.x, p.y); }
    void downAt(Vec2 p) { down(p.x, p.y); }
    // The count runs on through the whole test, so callers take it before an action and compare
    // the difference.
    int clicks() const {
        return const_cast<AccessoryTrayTest*>(this)->countEffects("btnclick.wav");
    }

    // A jewel chosen from the grid, then selected by a tap on it.
    Sprite* placeAndSelect() {
        // Choices are taken only from a fully open grid, so this helper has to finish the opening,
        // unlike tray().openJewels(), which only begins it.
        openJewels();
        // This touch closes the grid and puts the jewel at the screen centre, away from the
        // finger, so a second tap is needed to select it.
        tapAt(centreOf(jewelItem(1)));
        Sprite* jewel = lastPlaced();
        tapAt(centreOf(jewel));
        return jewel;
    }

    // Holds the finger on `button` for `frameCount` frames; every change of
    // `read` is one step.
    std::vector<float> hold(Node* button, std::function<float()> read, int frameCount) {
        std::vector<float> steps;
        float last = read();
        downAt(centreOf(button));
        // Reading comes before the frame, so a step made by the touch itself is caught at i = 0.
        // With frameCount 60 there are 61 reads, the last one taken after 60 frames.
        for (int i = 0; i <= frameCount; ++i) {
            // Storing the new value in last makes the next comparison run against it. Two steps
            // within a single frame would count as one.
            if (read() != last) steps.push_back(last = read());
            frames(1);
        }
        // The finger lifts in the corner, not over the button, so the repeat has to end wherever
        // the release happens.
        up(0, 0);
        return steps;
    }
};

// --- zoom ------------------------------------------------------------------------------

struct ZoomCase {
    // Also becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    bool in;
    // Counts changes of the indicator's scaleY. It is kept apart from accessorySteps because the
    // two stop at different limits: zooming out, the accessory stops after 44 steps and the
    // indicator after 50.
    int levelSteps;
    float levelEnd;
    int accessorySteps;
    float accessoryEnd;
};
// GoogleTest finds this by argument-dependent lookup. Without it a failing case would be shown as
// raw bytes.
void PrintTo(const ZoomCase& c, std::ostream* os) {
    *os << c.name;
}

class ZoomTest : public AccessoryTrayTest, public ::testing::WithParamInterface<ZoomCase> {};

// Held for far longer than the steps take: the limits, not the time, stop them.
TEST_P(ZoomTest, StepsAndLimitsInSinglePrecision) {
    const ZoomCase& c = GetParam();
    Sprite* jewel = placeAndSelect();
    Sprite* button = c.in ? tray().zoomInButton() : tray().zoomOutButton();
    Sprite* level = tray().zoomLevel();
    float wheelY = tray().zoomWheel()->positionY();

    // One hold drives both values, and hold() follows just one, so the loop is written out here
    // with a list for each.
    std::vector<float> levels, scales;
    float lastLevel = level->scaleY(), lastScale = jewel->scale();
    downAt(centreOf(button));
    for (int i = 0; i < 800; ++i) {
        if (level->scaleY() != lastLevel) levels.push_back(lastLevel = level->scaleY());
        if (jewel->scale() != lastScale) scales.push_back(lastScale = jewel->scale());
        frames(1);
    }
    up(0, 0);

    // These must be ASSERTs: the checks below index as far as levels[49] and scales[43], which
    // would read past the end of a shorter list.
    ASSERT_EQ(int(levels.size()), c.levelSteps);
    ASSERT_EQ(int(scales.size()), c.accessorySteps);
    EXPECT_FLOAT_EQ(levels.back(), c.levelEnd);
    EXPECT_FLOAT_EQ(scales.back(), c.accessoryEnd);
    EXPECT_EQ(jewel->scaleX(), jewel->scaleY());
    // The wheel moves 2 points with every step of the indicator.
    EXPECT_FLOAT_EQ(tray().zoomWheel()->positionY(), wheelY + (c.in ? 2.0f : -2.0f) * c.levelSteps);
    if (c.in) {
        // Float storage leaves step 50 just short of 1, so one more step is taken.
        EXPECT_LT(levels[49], 1.0f);
        EXPECT_GT(levels[49], 0.9999f);
    } else {
        // Index 48 is step 49: 0.5 - 49 * 0.01 is nominally 0.01, but the stored float stays just
        // above it, so a 50th step follows and ends near 0.
        EXPECT_GT(levels[48], 0.01f);
        // The accessory shrinks by about 0.008 a step: 43 steps leave 0.156, still above the 0.15
        // limit, and the 44th leaves 0.148 and stops it.
        EXPECT_GT(scales[42], 0.15f);
        EXPECT_LE(scales[43], 0.15f);
    }
}

// Both values start at 0.5. Zooming in adds 0.01 a step, so 51 steps give about 1.01 for indicator
// and accessory alike.
INSTANTIATE_TEST_SUITE_P(Tray, ZoomTest,
                         // The ends of sums made in double and stored as float; a
                         // float-only or double-only sum ends elsewhere.
                         ::testing::Values(ZoomCase{"In", true, 51, 1.00999951f, 51, 1.00999951f},
                                           ZoomCase{"Out", false, 50, 1.82315702e-07f, 44,
                                                    0.148000404f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccessoryTrayTest, ZoomStopsWhenTheFingerLifts) {
    Sprite* jewel = placeAndSelect();
    downAt(centreOf(tray().zoomInButton()));
    frames(30);
    up(0, 0);
    float level = tray().zoomLevel()->scaleY(), scale = jewel->scale();
    // Proves that the hold did zoom; otherwise the equalities below would hold for a button that
    // does nothing.
    EXPECT_GT(level, 0.5f);
    // Long enough for several repeats, since a held button makes at least nine steps in 60 frames.
    frames(60);
    EXPECT_EQ(tray().zoomLevel()->scaleY(), level);
    EXPECT_EQ(jewel->scale(), scale);
    EXPECT_FALSE(tray().zoomingIn());
}

// The indicator belongs to the tray, not to an accessory: each selecting tap puts it back to 0.5,
// even when the jewel tapped is already selected and has been enlarged.
TEST_F(AccessoryTrayTest, SelectionResetsTheIndicatorButNotTheAccessory) {
    Sprite* jewel = placeAndSelect();
    downAt(centreOf(tray().zoomInButton()));
    frames(30);
    up(0, 0);
    float grown = jewel->scale();
    // The jewel must have left 0.5, or the last check could not tell a kept scale from a reset
    // one.
    ASSERT_GT(grown, 0.5f);
    tapAt(centreOf(jewel));
    EXPECT_EQ(tray().zoomLevel()->scaleY(), 0.5f);
    EXPECT_EQ(jewel->scale(), grown);
}

// --- rotate ----------------------------------------------------------------------------

struct RotateCase {
    const char* name;
    bool clockwise;
    // Degrees per step, signed: positive turns clockwise.
    float step;
};
void PrintTo(const RotateCase& c, std::ostream* os) {
    *os << c.name;
}

class RotateTest : public AccessoryTrayTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateTest, TurnsFiveDegreesAStepWhileHeld) {
    const RotateCase& c = GetParam();
    Sprite* jewel = placeAndSelect();
    Sprite* button =
        c.clockwise ? tray().rotateClockWiseButton() : tray().rotateAntiClockWiseButton();
    downAt(centreOf(button));
    EXPECT_EQ(jewel->rotation(), c.step);  // the first step comes with the touch
    frames(60);
    up(0, 0);
    float turned = jewel->rotation();
    // Turn and step share a sign, so the quotient is positive both ways: -55 / -5 + 0.5 gives 11.
    // The exact comparison below then proves the turn is a whole number of steps.
    int steps = int(turned / c.step + 0.5f);
    // One step comes with the touch and one with each 0.1 s after it; the range leaves room for
    // how frames fall against the repeat.
    EXPECT_GE(steps, 9);
    EXPECT_LE(steps, 14);
    EXPECT_EQ(turned, c.step * steps);
    frames(60);
    EXPECT_EQ(jewel->rotation(), turned);
}

INSTANTIATE_TEST_SUITE_P(Tray, RotateTest,
                         ::testing::Values(RotateCase{"ClockWise", true, 5},
                                           RotateCase{"AntiClockWise", false, -5}),
                         [](const auto& info) { return std::string(info.param.name); });

// A release and a new press within one 0.1 s repeat used to leave the old
// repeat running beside the new one: twice the speed.
TEST_F(AccessoryTrayTest, APressSoonAfterAReleaseRepeatsOnce) {
    Sprite* jewel = placeAndSelect();
    const struct {
        const char* name;
        Sprite* button;
        std::function<float()> read;
    } cases[] = {
        {"zoom in", tray().zoomInButton(), [this] { return tray().zoomLevel()->scaleY(); }},
        {"zoom out", tray().zoomOutButton(), [this] { return tray().zoomLevel()->scaleY(); }},
        {"clockwise", tray().rotateClockWiseButton(), [jewel] { return jewel->rotation(); }},
        {"anticlockwise", tray().rotateAntiClockWiseButton(),
         [jewel] { return jewel->rotation(); }},
    };
    for (const auto& c : cases) {
        auto holdFromTheMiddle = [&] {
            // Every run starts from the same middle values, so no zoom run is cut short by a limit
            // that an earlier one came close to. Rotation needs no reset, as only its changes are
            // counted.
            tray().zoomLevel()->setScaleY(0.5f);
            jewel->setScale(0.5f);
            return hold(c.button, c.read, 60).size();
        };
        // The step count of an undisturbed hold is the yardstick for the hold after the quick
        // presses.
        size_t alone = holdFromTheMiddle();
        // Outlasts the 0.1 s repeat, so nothing from this hold can reach into the presses that
        // follow.
        frames(30);
        EXPECT_GE(alone, 9u) << c.name << ": one step every 0.1 s";
        // Pressed, let go after 2 frames, pressed again at once; several times.
        for (int i = 0; i < 4; ++i) {
            downAt(centreOf(c.button));
            frames(2);
            up(0, 0);
        }
        // No frame passes between the last release and this press. Any repeat left over from the
        // four short presses would add steps and push the count above alone.
        EXPECT_EQ(holdFromTheMiddle(), alone) << c.name;
        frames(30);
    }
}

// Zoom and rotate act on a selected accessory only, and the zoom buttons only
// while the bar shows; otherwise they are not even tested (no click).
struct IdleCase {
    const char* name;
    // Opening a grid is also what brings the zoom bar, delete and rotate buttons into view.
    bool openTools;
    bool select;
};
void PrintTo(const IdleCase& c, std::ostream* os) {
    *os << c.name;
}

class IdleControlsTest : public AccessoryTrayTest,
                         public ::testing::WithParamInterface<IdleCase> {};

TEST_P(IdleControlsTest, HoldingChangesNothing) {
    const IdleCase& c = GetParam();
    if (c.openTools) {
        openJewels();
        tapAt(centreOf(jewelItem(1)));  // closes the grid, places a jewel off the finger
    } else {
        // Places a jewel without opening a grid, so the bar stays hidden.
        tray().showDiamonds(1);
    }
    Sprite* jewel = lastPlaced();
    if (c.select) tapAt(centreOf(jewel));
    // Guards the setup: if the tap had missed, the hidden bar case would pass merely for lack of a
    // selection.
    ASSERT_EQ(tray().accessorySelected(), c.select);
    // Taken after the selecting tap, because that hit clicks too.
    int before = clicks();

    // The steps hold() returns are ignored; the values left after both holds are what counts.
    for (Sprite* button : {tray().zoomInButton(), tray().zoomOutButton()}) {
        hold(
            button, [&] { return tray().zoomLevel()->scaleY(); }, 30);
    }
    EXPECT_EQ(tray().zoomLevel()->scaleY(), 0.5f);
    EXPECT_EQ(jewel->scale(), 0.5f);
    // Rotation is checked only without a selection; the other case is about the hidden bar and the
    // zoom buttons alone.
    if (!c.select) {
        for (Sprite* button :
             {tray().rotateClockWiseButton(), tray().rotateAntiClockWiseButton()}) {
            hold(
                button, [&] { return jewel->rotation(); }, 30);
        }
        EXPECT_EQ(jewel->rotation(), 0.0f);
    }
    EXPECT_EQ(clicks(), before);
}

INSTANTIATE_TEST_SUITE_P(Tray, IdleControlsTest,
                         ::testing::Values(IdleCase{"NothingSelected", true, false},
                                           IdleCase{"BarHidden", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- selecting and dragging --------------------------------------------------------------

TEST_F(AccessoryTrayTest, LastPlacedWinsOnOverlapAndAloneFollowsTheFinger) {
    // All three land on the same centre point, so a single touch there hits every one of them.
    tray().showDiamonds(1);
    tray().showDiamonds(2);
    tray().showcatchers(3);
    Vec2 centre(320, 480);
    int before = clicks();

    downAt(centre);
    // Each accessory hit is tagged 1 and clicks, but a later hit replaces the selection, so the
    // one placed last keeps it and is the only one to move.
    EXPECT_EQ(tray().selectedAccessory(), placed(2));
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(placed(i)->tag(), 1) << "accessory " << i;
    EXPECT_EQ(clicks(), before + 3);  // one click per hit

    move(200, 300);
    EXPECT_EQ(placed(2)->position(), Vec2(200, 300));
    EXPECT_EQ(placed(0)->position(), centre);
    EXPECT_EQ(placed(1)->position(), centre);
    up(200, 300);
    // The release clears the touch mark but not the selection, which is what lets the zoom and
    // rotate buttons act afterwards.
    EXPECT_EQ(placed(2)->tag(), 0);
    EXPECT_TRUE(tray().accessorySelected());
    EXPECT_EQ(tray().selectedAccessory(), placed(2));
}

TEST_F(AccessoryTrayTest, EveryTouchEndWhileSelectedSparklesAndSpeaks) {
    Sprite* jewel = placeAndSelect();
    // Choosing and selecting the jewel have already logged feedback, so only the entries from here
    // on are compared.
    size_t before = decorating::feedbackEvents().size();
    tap(600, 900);  // on nothing
    tap(600, 900);
    std::vector<std::string> after(decorating::feedbackEvents().begin() + before,
                                   decorating::feedbackEvents().end());
    EXPECT_EQ(after, (std::vector<std::string>{"particle", "voice", "particle", "voice"}));
    EXPECT_EQ(tray().selectedAccessory(), jewel);
}

// --- delete ------------------------------------------------------------------------------

struct DeleteCase {
    const char* name;
    bool select;
};
void PrintTo(const DeleteCase& c, std::ostream* os) {
    *os << c.name;
}

class DeleteTest : public AccessoryTrayTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteTest, RemovesOnlyTheSelectedAccessory) {
    const DeleteCase& c = GetParam();
    openJewels();
    tapAt(centreOf(jewelItem(1)));
    // This second jewel lies exactly over the first, so the tap below hits both and selects the
    // later one.
    tray().showDiamonds(4);
    Sprite* kept = placed(0);
    if (c.select) tapAt(centreOf(placed(1)));  // the later one, on top
    int clicksBefore = clicks();
    // Read after the selecting tap, whose release logs feedback of its own.
    size_t feedbackBefore = decorating::feedbackEvents().size();
    size_t childrenBefore = screen()->children().size();

    tapAt(centreOf(tray().deleteButton()));
    // The delete button clicks whether or not there is anything to delete.
    EXPECT_EQ(clicks(), clicksBefore + 1);
    EXPECT_FALSE(tray().accessorySelected());
    EXPECT_EQ(tray().selectedAccessory(), nullptr);
    if (c.select) {
        ASSERT_EQ(tray().placedAccessories()->count(), 1u);
        EXPECT_EQ(placed(0), kept);
        // The accessory must leave the screen's children as well as the tray's list, or it would
        // still be drawn.
        EXPECT_EQ(screen()->children().size(), childrenBefore - 1);
        // No sparkle: the release found nothing selected.
        EXPECT_EQ(decorating::feedbackEvents().size(), feedbackBefore);
    } else {
        EXPECT_EQ(tray().placedAccessories()->count(), 2u);
        EXPECT_EQ(screen()->children().size(), childrenBefore);
        EXPECT_EQ(decorating::feedbackEvents().size(), feedbackBefore);
    }
    // With nothing selected the zoom buttons are not tested any more.
    tapAt(centreOf(tray().zoomInButton()));
    EXPECT_EQ(clicks(), clicksBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(Tray, DeleteTest,
                         ::testing::Values(DeleteCase{"WithSelection", true},
                                           DeleteCase{"WithoutSelection", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- grids -------------------------------------------------------------------------------

struct ChoiceCase {
    const char* name;
    bool jewels;
    // In screen coordinates; the test converts it into the grid's space before comparing it with
    // the item.
    Vec2 touch;  // on choice 2; over the spot where the new accessory lands or not
    const char* picture;
    // The choosing touch goes on to be tested against the accessory it has just placed at (320,
    // 480). At half size the picture covers (320, 500) but not (325, 580), so only the first point
    // selects it.
    bool selectedBySameTouch;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class GridChoiceTest : public AccessoryTrayTest,
                       public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(GridChoiceTest, ClosesTheGridAndPlacesAtTheCentreAtHalfSize) {
    const ChoiceCase& c = GetParam();
    if (c.jewels) {
        openJewels();
    } else {
        openCatchers();
    }
    Sprite* grid = c.jewels ? tray().jewelGrid() : tray().catcherGrid();
    Sprite* item = c.jewels ? jewelItem(2) : catcherItem(2);
    // Checks the case's own data: a point off choice 2 would make the failures below misleading.
    ASSERT_TRUE(item->boundingBox().containsPoint(grid->convertToNodeSpace(c.touch)));

    downAt(c.touch);
    // The grid closes at once on the press, with no frames run in between.
    EXPECT_EQ(grid->scale(), 0.0f);
    ASSERT_EQ(tray().placedAccessories()->count(), 1u);
    Sprite* accessory = placed(0);
    EXPECT_EQ(accessory->picturePath(), c.picture);
    EXPECT_EQ(accessory->position(), Vec2(320, 480));
    EXPECT_EQ(accessory->scale(), 0.5f);
    EXPECT_EQ(accessory->parent(), screen());
    EXPECT_EQ(accessory->zOrder(), 5);
    EXPECT_EQ(accessory->name(), "accessory1");
    EXPECT_EQ(tray().accessorySelected(), c.selectedBySameTouch);
    EXPECT_EQ(accessory->tag(), c.selectedBySameTouch ? 1 : 0);
    // Compared before the finger lifts: where the touch also selected the accessory, the release
    // logs a second pair.
    EXPECT_EQ(decorating::feedbackEvents(), (std::vector<std::string>{"particle", "voice"}));
    up(c.touch.x, c.touch.y);

    // The buffer has one spare cell in front, so slot 2 is at index 3. Choosing a catcher must
    // leave the jewel flags alone.
    EXPECT_EQ(decorating::jewelFlagBuffer[1 + 2], c.jewels ? 1 : 0);
    // A closed grid takes no more choices.
    tapAt(c.touch);
    EXPECT_EQ(tray().placedAccessories()->count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Tray, GridChoiceTest,
    ::testing::Values(
        ChoiceCase{"JewelUnderFinger", true, {320, 500}, "hairstyle/diamond/2.png", true},
        ChoiceCase{"JewelAwayFromFinger", true, {325, 580}, "hairstyle/diamond/2.png", false},
        ChoiceCase{"CatcherUnderFinger", false, {320, 500}, "hairstyle/catcher/2.png", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccessoryTrayTest, RailOpensAClosedGridOnlyAndClosesTheOther) {
    for (Sprite* control : {tray().zoomBar(), tray().deleteButton(), tray().rotateClockWiseButton(),
                            tray().rotateAntiClockWiseButton()}) {
        EXPECT_FALSE(control->isVisible()) << control->name();
    }
    // Called on the tray directly, not through the fixture's helper, to see its return value and
    // catch the grid partway open.
    EXPECT_TRUE(tray().openJewels());
    frames(30);
    // Still opening: choices are taken only once the grid is fully open.
    EXPECT_GT(tray().jewelGrid()->scale(), 0.0f);
    EXPECT_LT(tray().jewelGrid()->scale(), 1.0f);
    tapAt(centreOf(jewelItem(1)));
    EXPECT_EQ(tray().placedAccessories()->count(), 0u);
    frames(40);
    EXPECT_EQ(tray().jewelGrid()->scale(), 1.0f);

    int before = clicks();
    // The grid is already open, so the call reports false and makes no click.
    EXPECT_FALSE(tray().openJewels());
    EXPECT_EQ(clicks(), before);

    EXPECT_TRUE(tray().openCatchers());
    // The other grid drops to 0 in the same call, without an animation.
    EXPECT_EQ(tray().jewelGrid()->scale(), 0.0f);
    EXPECT_EQ(clicks(), before + 1);
    for (Sprite* control : {tray().zoomBar(), tray().deleteButton(), tray().rotateClockWiseButton(),
                            tray().rotateAntiClockWiseButton()}) {
        EXPECT_TRUE(control->isVisible()) << control->name();
    }
    EXPECT_FALSE(tray().zoomWheel()->isVisible());
}

// Closing a grid mid-opening used to leave its scale-up running: both grids
// ended fully open and one tap placed two accessories.
TEST_F(AccessoryTrayTest, SwitchingGridsDuringTheOpeningLeavesOneOpen) {
    const struct {
        const char* name;
        bool jewelsFirst;
    } cases[] = {{"jewels then catchers", true}, {"catchers then jewels", false}};
    for (const auto& c : cases) {
        // A new tray for each case, so the count of 1 below is not raised by the case before.
        start();
        Sprite* first = c.jewelsFirst ? tray().jewelGrid() : tray().catcherGrid();
        Sprite* second = c.jewelsFirst ? tray().catcherGrid() : tray().jewelGrid();
        EXPECT_TRUE(c.jewelsFirst ? tray().openJewels() : tray().openCatchers());
        // Stops partway through the opening, which is still unfinished after 30 frames.
        frames(20);
        ASSERT_GT(first->scale(), 0.0f) << c.name;
        EXPECT_TRUE(c.jewelsFirst ? tray().openCatchers() : tray().openJewels());
        // Enough frames to finish the second opening, and also the first one's scale-up had it
        // been left running.
        frames(70);
        EXPECT_EQ(first->scale(), 0.0f) << c.name;
        EXPECT_EQ(second->scale(), 1.0f) << c.name;
        // Choice 2 exists in both grids; the picture path shows which grid took the tap, and the
        // count shows that only one did.
        tapAt(centreOf(c.jewelsFirst ? catcherItem(2) : jewelItem(2)));
        ASSERT_EQ(tray().placedAccessories()->count(), 1u) << c.name;
        EXPECT_EQ(lastPlaced()->picturePath(),
                  c.jewelsFirst ? "hairstyle/catcher/2.png" : "hairstyle/diamond/2.png");
    }
}

// Jewel 5 names slot 5: recorded when the array has it, never written past the end.
struct FlagCase {
    const char* name;
    // Length of the flag array given to the tray: 6 has slots 0 to 5, 5 ends at slot 4, and 0
    // means no flags are kept.
    size_t slots;
    bool recorded;
};
void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << c.name;
}

// Built on DecoratingTest directly, because AccessoryTrayTest would start the screen before the
// slot count is set.
class JewelFlagTest : public DecoratingTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(JewelFlagTest, FifthJewelStaysInsideTheArray) {
    const FlagCase& c = GetParam();
    // Has to come before start(), so that the screen is built with this count.
    decorating::jewelFlagSlots = c.slots;
    start();
    openJewels();
    Vec2 p = centreOf(screen()->tray.jewelItems()->itemAt<Sprite>(4));
    tap(p.x, p.y);
    ASSERT_EQ(screen()->tray.placedAccessories()->count(), 1u);
    // Slot 5 is at index 6 behind the spare front cell. With five slots that cell lies just past
    // the array, so it must stay 0.
    EXPECT_EQ(decorating::jewelFlagBuffer[1 + 5], c.recorded ? 1 : 0);
    // Indexes 0 and 7 lie on either side of the six slots and would show a write outside them.
    EXPECT_EQ(decorating::jewelFlagBuffer[0], 0);
    EXPECT_EQ(decorating::jewelFlagBuffer[7], 0);
    // The message is for an array that is too short; with no array at all the choice passes
    // silently.
    EXPECT_EQ(logged("jewel 5 has no flag slot; not recorded"), c.slots == 5);
}

INSTANTIATE_TEST_SUITE_P(Tray, JewelFlagTest,
                         ::testing::Values(FlagCase{"SixSlots", 6, true},
                                           FlagCase{"FiveSlots", 5, false},
                                           FlagCase{"NoFlags", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- clip --------------------------------------------------------------------------------

TEST_F(AccessoryTrayTest, ClipIsGrabbedOnlyWhenShownAndStaysWhereDropped) {
    Vec2 at = tray().clip()->position();
    // The clip has a position before it is shown, so the tap is aimed right at it and must still
    // be ignored.
    tapAt(at);
    EXPECT_FALSE(tray().clipGrabbed());
    EXPECT_TRUE(decorating::feedbackEvents().empty());

    tray().showClip();
    drag(at, Vec2(300, 600));
    EXPECT_EQ(tray().clip()->position(), Vec2(300, 600));
    EXPECT_FALSE(tray().clipGrabbed());
    // One pair for the whole drag; the tap on the hidden clip added nothing.
    EXPECT_EQ(decorating::feedbackEvents(), (std::vector<std::string>{"particle", "voice"}));
    // Gives any movement back to the starting place time to show.
    frames(30);
    EXPECT_EQ(tray().clip()->position(), Vec2(300, 600));
}

// State dumps identify nodes by name, so a rename changes their text. Numbered names and tags
// count from 1, like the choices.
TEST_F(AccessoryTrayTest, NodesCarryTheirNamesForTheDump) {
    EXPECT_EQ(tray().zoomBar()->name(), "zoomBar");
    EXPECT_EQ(tray().zoomLevel()->parent(), tray().zoomBar());
    EXPECT_EQ(tray().zoomWheel()->name(), "zoomWheel");
    EXPECT_EQ(tray().jewelGrid()->name(), "jewelGrid");
    EXPECT_EQ(jewelItem(5)->name(), "jewelItem5");
    EXPECT_EQ(jewelItem(5)->tag(), 5);
    EXPECT_EQ(catcherItem(3)->name(), "catcherItem3");
    EXPECT_EQ(tray().clip()->name(), "clip");
}

}  // namespace
