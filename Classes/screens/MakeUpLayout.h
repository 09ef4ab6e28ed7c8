/*
 * Holds the fixed data from which MakeUpScene builds itself. buildGirl, buildStrip and prop turn
 * its rows into named sprites, and the two tool specs go to the cheek and lips painting. Z values
 * compare only between children of one parent, so those in characterContainer, on the screen
 * itself and inside a strip are separate scales. LastScene holds numbers worked out from some of
 * these places, so a move here has to be followed there.
 */
#pragma once
// Where the make-up screen puts things: its pictures, places and z-orders, the
// girls' pieces, the four strips, the glance targets and the two tools.

#include <cstddef>

#include "Classes/makeup/MakeUpTool.h"
#include "engine/base/Geometry.h"

namespace MakeUpLayout {

using engine::Vec2;

// The four tool screens, in the order the arrows step through them
// (`currentScreen`), each with its table and strip.
enum ToolScreen : int { LensScreen = 1, CheekScreen = 2, LipsScreen = 3, EarringScreen = 4 };

constexpr const char* kTable = "makeup scene/table.png";
inline const Vec2 kTablePlace{320, 114.92963f};
// Above the hair at 10 and below the tools at 12, so the tools lie on the table and the hair
// passes behind it.
constexpr int kTableZ = 11;
constexpr int kToolZ = 12;
constexpr int kMenuZ = 20;

// One girl piece: where it goes and the picture of each girl (girl 3 is girl 2
// but for her hair).
struct Piece {
    const char* name;
    // True puts the piece in characterContainer, false straight on the screen. The container sits
    // at z 2 there, so the hair at 10 covers whatever it holds.
    bool inContainer;
    int z;
    const char* picture[3];
    Vec2 place[3];
};
// Rows must keep the order of the members list in buildGirl: row i fills member i, and an extra
// row would run past that list. Inside the container the eyeball at 1 and the lens at 2 lie under
// the face at 3, and the lips at 4 lie over it.
inline const Piece kGirl[] = {
    {"body",
     true,
     3,
     {"makeup scene/character1/body.png", "makeup scene/character2/body.png",
      "makeup scene/character2/body.png"},
     {{317, 197.74649f}, {317, 197.74649f}, {317, 197.74649f}}},
    {"face",
     true,
     3,
     {"makeup scene/character1/face.png", "makeup scene/character2/face.png",
      "makeup scene/character2/face.png"},
     {{326, 529.85895f}, {326, 529.85895f}, {326, 529.85895f}}},
    {"eyeBall",
     true,
     1,
     {"makeup scene/character1/eyeBall.png", "makeup scene/character2/eyeBall.png",
      "makeup scene/character2/eyeBall.png"},
     {{313, 508.7324f}, {313, 508.7324f}, {313, 508.7324f}}},
    {"lensSprite",
     true,
     2,
     {"makeup scene/character1/lense.png", "makeup scene/character2/lense.png",
      "makeup scene/character2/lense.png"},
     {{313, 508.7324f}, {313, 508.7324f}, {313, 508.7324f}}},
    {"hair",
     false,
     10,
     {"makeup scene/character1/hair.png", "makeup scene/character2/hair.png",
      "makeup scene/character3/hair.png"},
     {{303, 328.73236f}, {301, 247.60559f}, {244, 208.73233f}}},
    {"lips",
     true,
     4,
     {"makeup scene/character1/lips.png", "makeup scene/character2/lips.png",
      "makeup scene/character2/lips.png"},
     {{319, 337.9578f}, {319, 337.9578f}, {319, 337.9578f}}},
};

// One strip of choices in its table; sizes and places are fractions of the
// window (W, H) or offsets from the table picture's size.
struct Strip {
    const char* name;
    // The choice number is added to it, so the third lens is named lensItem3.
    const char* itemName;
    const char* itemPicture;
    int items;
    // Times the window's width: 2.1 gives 1344 in a window 640 wide. Nothing computes it from the
    // items, so a longer strip needs a larger factor.
    float contentWidthOfW;
    // Added to the table picture's height, so a negative value makes the content lower than the
    // table.
    float contentHeightOverTable;
    float firstXOfW;
    float itemYOfH;
    bool logsItems;
};
// The visible part of a strip is 120 lower than the table picture, whatever the height of its
// content.
constexpr float kViewHeightOverTable = -120;
// Room in each strip's list of choices (a strip holds 15 at most).
constexpr size_t kStripListCapacity = 47;
// Added to the width of the item just placed: items 100 wide starting at x 64 stand at 64, 214 and
// 364.
constexpr float kItemGap = 50;
constexpr int kStripZ = 7;
constexpr int kItemZ = 8;
inline const Strip kLensStrip{
    "lensStrip", "lensItem", "makeup scene/lense/grid/%d.png", 10, 2.1f, -70, 0.06f, 0.01f, false};
// The count of 15 has to agree with the range LastScene accepts for CheekShadeWorn; a sixteenth
// shade would be left off the showcase girl.
inline const Strip kCheekStrip{"cheekStrip", "cheekItem", "makeup scene/cheekshades/grid/%d.png",
                               15,           4.35f,       7,
                               0.1f,         0.02f,       true};
inline const Strip kLipsStrip{
    "lipsStrip", "lipsItem", "makeup scene/lips/grid/%d.png", 15, 3.65f, 7, 0.1f, 0.01f, true};
// LastScene accepts pairs 1 to 10, so this count is bound in the same way.
inline const Strip kEarringStrip{
    "earringStrip", "earringItem", "makeup scene/ear rings/grid/%d.png", 10, 2.1f, -30, 0.06f,
    0.01f,          false};

// Single pictures of the tool screens.
struct Prop {
    const char* name;
    const char* picture;
    Vec2 place;
    int z;
};
inline const Prop kLensCase{
    "lensCase", "makeup scene/buttons/lense/lense.png", {324, 165.63376f}, 12};
inline const Prop kCheekArea{"cheekArea", "makeup scene/cheekshades/1.png", {315, 400.56335f}, 7};
inline const Prop kCheekBrush{
    "cheekBrush", "makeup scene/buttons/cheekshades/brush.png", {130, 273.8028f}, 12};
inline const Prop kCheekTool{
    "cheekTool", "makeup scene/buttons/cheekshades/tool.png", {422, 192.6759f}, 12};
inline const Prop kCheekShadow{
    "cheekShadow", "makeup scene/buttons/cheekshades/shadow.png", {130, 136.9014f}, 12};
inline const Prop kLipsArea{"lipsArea", "makeup scene/lips/10.png", {319, 347.32385f}, 7};
inline const Prop kLipstick{
    "lipstick", "makeup scene/buttons/lips/lipstick.png", {102, 238.30988f}, 12};
inline const Prop kLipsTool{
    "lipsTool", "makeup scene/buttons/lips/tool.png", {390, 218.02797f}, 12};
inline const Prop kLipsShadow{
    "lipsShadow", "makeup scene/buttons/lips/shadow.png", {102, 130.14093f}, 12};
inline const Prop kLipsCap{"lipsCap", "makeup scene/buttons/lips/cap.png", {170, 147.04233f}, 12};
inline const Prop kEarringCase{
    "earringCase", "makeup scene/buttons/ear rings/earRings.png", {308, 223.09848f}, 12};
// A starter picture that stays hidden until ShowEarRing replaces it. LastScene's place for the
// earrings comes from this one: (319 - 101, 385.35193 - 255.85895) = (218, 129.49298).
inline const Prop kEarringSprite{
    "earringSprite", "makeup scene/ear rings/1.png", {319, 385.35193f}, 11};
constexpr float kCheekAreaScale = 0.7f;
constexpr float kLipsAreaScale = 0.8f;
constexpr float kEarringScale = 0.75f;

constexpr const char* kArrow = "makeup scene/arrow.png";
inline const Vec2 kNextArrowPlace{595, 360.94363f};
inline const Vec2 kBackArrowPlace{41, 360.94363f};
constexpr const char* kFinish = "next.png";
inline const Vec2 kFinishPlace{568, 668.73224f};

// The lens at rest, and where glanceToward sends it.
inline const Vec2 kLensRest{316, 512.95776f};
inline const Vec2 kGlanceBandLow{313, 495.21124f};
inline const Vec2 kGlanceRightLow{323, 499.4366f};
inline const Vec2 kGlanceLeftLow{306, 498.59158f};
inline const Vec2 kGlanceLeftHigh{304, 521.40845f};
inline const Vec2 kGlanceRightHigh{325, 520.5634f};
inline const Vec2 kGlanceBandHigh{314, 521.40845f};
// Half the width of the middle band: in a window 640 wide the band runs from 170 to 490.
constexpr float kGlanceHalfBand = 150;

// The first place repeats kCheekBrush's, the fourth kCheekShadow's and the fifth kCheekArea's, and
// 0.7 repeats kCheekAreaScale, so change both copies together.
inline const MakeUpTool::Spec kCheekSpec{"makeup scene/cheekshades/brushes/%d.png",
                                         "makeup scene/cheekshades/%d.png",
                                         {130, 273.8028f},
                                         {130, 283.8028f},
                                         {130, 146.9014f},
                                         {130, 136.9014f},
                                         {315, 400.56335f},
                                         0.7f,
                                         true,
                                         "cheekBrush",
                                         "brushInHand",
                                         "cheekMaskLayer"};
// Repeats the places of kLipstick and kLipsShadow in the same way, but the fifth place is 5 higher
// than kLipsArea's, so those two are not interchangeable.
inline const MakeUpTool::Spec kLipsSpec{"makeup scene/lips/lipsticks/%d.png",
                                        "makeup scene/lips/%d.png",
                                        {102, 238.30988f},
                                        {102, 248.30988f},
                                        {102, 140.14093f},
                                        {102, 130.14093f},
                                        {319, 352.32385f},
                                        0.8f,
                                        false,
                                        "lipstick",
                                        "lipstickInHand",
                                        "lipsMaskLayer"};
// Lipsticks 3 to 5 and 6 up sit a little lower than 1 and 2.
inline const Vec2 kLipsShade3To5{318, 350.70416f};
inline const Vec2 kLipsShade6Up{319, 343.94348f};

}  // namespace MakeUpLayout
