#include "Classes/screens/HairStyleLesson.h"

using namespace lesson;
using S = StylingState;

namespace HairStyleLesson {

const Lesson& table() {
    static const Lesson kLesson = {
        "hairstyle/hairstyle1/%d.png",

        // What the screen creates, in order.
        {
            backdrop(),
            unbrushed("hairstyle/hairstyle1/1.png"),
            hair(&S::braidA, "hairstyle/hairstyle1/8.png", 2, {296, 184.22531f}, Hidden),
            hair(&S::hairFinal, "hairstyle/hairstyle1/204.png", 4, {326, 401.40842f}, Hidden),
            railAndComb({1, 2, 3}, {4, 5, 6, 7}),
            hair(&S::braidB1, "hairstyle/hairstyle1/35.png", 2, {314, 623.66187f}, Hidden),
            pinSlot({333, 576.33795f}, 40),
            guides({8, 9, 10}),
            hair(&S::braidC1, "hairstyle/hairstyle1/33.png", 2, {350, 622.817f}, Mirrored | Hidden),
            pinSlot({353, 564.5069f}, 130),
            hair(&S::braidB2, "hairstyle/hairstyle1/33.png", 2, {320, 577.1829f}, Hidden, 20),
            pinSlot({347, 526.4789f}, 40),
            guides({11, 12, 13}),
            hair(&S::braidC2, "hairstyle/hairstyle1/33.png", 2, {332, 570.42255f},
                 Mirrored | Hidden, -20),
            pinSlot({348, 507.8873f}, 130),
            guides({14}),
            tools(),
            next(),
        },

        guidePlaces,

        // The comb's test order.
        {1, 2, kSplitCheck, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},

        // The split, once guides 1 and 2 are done.
        split,

        // Guides outside the braids, by stroke (0: every stroke).
        join(brushing,
             {
                 step(3, 2,
                      {combTurn(40), hide(3), picture(&S::hairBase, 5), brush(), clearFlags(3),
                       show(4), sparkle(), voice()}),
                 step(4, 0,
                      {hide(4), picture(&S::hairBase, 6), brush(), show(5), combTurn(40), sparkle(),
                       voice()}),
                 // Guide 14 walks up the finished braid, turning further each stroke.
                 step(14, 0, {clearFlags(14), resetDots(14)}),
                 step(14, 1,
                      {turn(14, -120), moveBy(14, 0, 50), picture(&S::hairFinal, 205), brush(),
                       combLike(14, -15)}),
                 step(14, 2,
                      {turn(14, -160), moveBy(14, 0, 50), picture(&S::hairFinal, 206), brush(),
                       combLike(14, -15)}),
                 step(14, 3,
                      {moveBy(14, 0, 50), turn(14, -180), picture(&S::hairFinal, 207), brush(),
                       combLike(14, -15)}),
                 step(14, 4,
                      {sparkle(), voice(), picture(&S::hairFinal, 208), brush(), hide(14),
                       hideComb(), openDecorating()}),
             }),

        // The braids: strands, the sprite of each pass and the flag that starts it.
        {
            {{5, 6, 7}, {&S::braidA, nullptr, nullptr}, {nullptr, nullptr}, false, false},
            {{8, 9, 10},
             {&S::braidB1, &S::braidB2, nullptr},
             {&S::braidBPass2, nullptr},
             true,
             false},
            {{11, 12, 13},
             {&S::braidC1, &S::braidC2, nullptr},
             {&S::braidCPass2, nullptr},
             true,
             false},
        },
        // The comb turns like this guide plus this after each strand's stroke.
        {
            {5, 6, 10, false},
            {6, 7, 20, false},
            {7, 5, 10, false},
            {8, 9, 15, false},
            {9, 10, 15, false},
            {10, 10, 15, false},  // NOTE: its own rotation, not that of guide 8 it shows
            {11, 12, 15, false},
            {12, 13, 15, false},
            {13, 11, 15, false},
        },
        braidPictures,
        braidPictureExceptions,

        // What else a braid stroke does, by guide, stroke and pass (0: either).
        join(braidAMoves,
             {
                 change(7, 8, 0, beginBraidB),

                 change(8, 6, 2, {turn(8, 60), moveTo(8, 328, 514.22534f)}),
                 change(8, 7, 1, {moveTo(8, 363, 607.3239f)}),
                 change(8, 10, 1, {moveTo(8, 343, 597.3239f), turn(8, 80)}),
                 change(8, 10, 2, {turn(8, 70), moveTo(8, 298, 474.22534f)}),
                 change(9, 6, 1, {moveBy(9, -40, -40)}),
                 change(9, 6, 2, {moveTo(9, 355, 481.26764f)}),
                 change(9, 10, 1, {moveTo(9, 345, 525.49304f)}),
                 change(10, 6, 2, {moveTo(10, 289, 532.8169f)}),
                 change(10, 7, 1, {moveTo(10, 336, 614.78864f), turn(10, 60)}),
                 change(10, 13, 1, endCombStage1),
                 change(10, 13, 2, endCombStage3),

                 change(11, 2, 2, {moveBy(11, 30, -10)}),
                 change(11, 5, 2, {moveBy(11, 50, -20)}),
                 change(11, 8, 1, {turn(11, -70), moveBy(11, 50, -10)}),
                 change(11, 10, 1, {turn(11, -80), moveBy(11, 70, -50)}),
                 change(11, 10, 2, {turn(11, -80), moveBy(11, 70, -30)}),
                 change(12, 6, 1, {moveTo(12, 280, 594.7887f)}),
                 change(12, 6, 2, {moveTo(12, 315, 448.3097f)}),
                 change(12, 10, 1, {moveTo(12, 310, 564.7887f)}),
                 change(13, 6, 2, {turn(13, -80), moveTo(13, 381, 529.4365f)}),
                 change(13, 13, 1, endCombStage2),
                 change(13, 13, 2, endCombStage4),
             }),

        // Rail button 1, stage by stage: the guides it shows.
        {{{1, 2}}, {{11}}, {{8}}, {{11}}, {{14}}},

        // The last pin: the finished picture replaces the braids.
        {
            {4,
             {placeSprite(&S::hairFinal, 326, 401.40842f), showSprite(&S::hairFinal),
              hideSprite(&S::braidA), hideSprite(&S::hairBase), hideSprite(&S::braidB2),
              hideSprite(&S::braidB1), hideSprite(&S::braidC2), hideSprite(&S::braidC1)}},
        },

        // Left out of the hand-off's picture, in order.
        {unseen(&S::hairStart), unseen(Unseen::Background), unseen(Unseen::PinSlots),
         unseen(Unseen::Tools), unseen(&S::hairFinal), unseen(&S::hairBase), unseen(Unseen::Lights),
         unseen(Unseen::Body), unseen(&S::braidA), unseen(&S::braidC2), unseen(&S::braidC1),
         unseen(&S::braidB2), unseen(&S::braidB1), unseen(Unseen::Next)},
    };
    return kLesson;
}

const Effects beginBraidB = {hide(5), show(8), sparkle(), voice()};

const Effects endCombStage1 = {hide(8), handToHairpin(), sparkle(), voice()};

// Braid B's second pass starts lower down the hair.
const Effects endCombStage2 = {hide(11),
                               hide(8),
                               moveTo(8, 406, 553.0985f),
                               zeroCount(8),
                               zeroCount(9),
                               zeroCount(10),
                               turn(9, 20),
                               moveTo(9, 423, 536.19727f),
                               turn(10, 65),
                               moveTo(10, 349, 560.70416f),
                               setFlag(&S::braidBPass2),
                               sparkle(),
                               voice(),
                               clearPins(),
                               handToHairpin()};

const Effects endCombStage3 = {hide(8),
                               hide(11),
                               zeroCount(11),
                               zeroCount(12),
                               zeroCount(13),
                               moveTo(11, 245, 543.8028f),
                               turn(12, -20),
                               moveTo(12, 231, 516.7605f),
                               turn(13, -50),
                               moveTo(13, 353, 541.9718f),
                               setFlag(&S::braidCPass2),
                               sparkle(),
                               voice(),
                               clearPins(),
                               handToHairpin()};

const Effects endCombStage4 = {hide(11), sparkle(), voice(), clearPins(), handToHairpin()};

// Guides: where they stand when the screen is built; counted ones log.
const std::vector<GuidePlace> guidePlaces = {
    {1, {331, 616.47894f}, 0, false},   {2, {332, 284.36624f}, 0, false},
    {3, {222, 365.49292f}, -60, true},  {4, {435, 354.50702f}, 60, false},
    {5, {326, 185.49301f}, 10, true},   {6, {362, 178.7324f}, -10, true},
    {7, {288, 163.52121f}, 30, true},   {8, {393, 617.3239f}, 30, true},
    {9, {427, 601.2678f}, 0, true},     {10, {378, 646.7608f}, 35, true},
    {11, {271, 632.5352f}, -20, true},  {12, {240, 614.7887f}, 5, true},
    {13, {318, 610.56335f}, -30, true}, {14, {397, 195.63382f}, -90, true},
};

// Pictures: stroke k shows 3k + base ...
const std::vector<PictureRule> braidPictures = {
    {5, 2, 8, 5},    {6, 1, 8, 6},    {7, 1, 7, 7},    {8, 1, 13, 30},  {9, 1, 13, 31},
    {10, 1, 13, 32}, {11, 1, 13, 30}, {12, 1, 13, 31}, {13, 1, 13, 32},
};
// ... but for these strokes.
const std::vector<PictureException> braidPictureExceptions = {
    {5, 1, kKeepPicture},  // braid A appears with its first picture, 8
    {7, 8, 32},           {10, 11, 66}, {10, 13, 72}, {13, 11, 66}, {13, 13, 72},
};

// Each guide of braid A moves 100 down once, to follow the braid.
const std::vector<StrokeChange> braidAMoves = {
    change(5, 5, 0, {moveBy(5, 0, -100)}),
    change(6, 5, 0, {moveBy(6, 0, -100)}),
    change(7, 4, 0, {moveBy(7, 0, -100)}),
};

// The split, once guides 1 and 2 are done.
const Effects split = {combTurn(-50),   hide(2),   hide(1),       picture(&S::hairBase, 3),
                       brush(),         show(3),   clearFlags(1), clearFlags(2),
                       brushedHairIn(), sparkle(), voice()};

// Guides 1 and 2, and guide 3's first stroke, which leaves it shown.
const std::vector<GuideStep> brushing = {
    step(1, 0, {hide(1), picture(&S::hairStart, 2), brush()}),
    step(2, 0, {hide(2), picture(&S::hairStart, 2), brush()}),
    step(3, 1, {picture(&S::hairBase, 4), brush(), clearFlags(3)}),
};

}  // namespace HairStyleLesson
