#include "Classes/screens/HairStyle2Lesson.h"

#include "Classes/screens/HairStyleLesson.h"

using namespace lesson;
using S = StylingState;

namespace HairStyle2Lesson {

const Lesson& table() {
    static const Lesson kLesson = {
        "hairstyle/hairstyle2/%d.png",

        // What the screen creates, in order.
        {
            backdrop(),
            unbrushed("hairstyle/hairstyle2/1.png"),
            hair(&S::braidA, "hairstyle/hairstyle2/8.png", 2, {296, 184.22531f}, Hidden),
            hair(&S::pinnedPiece, "hairstyle/hairstyle2/73.png", 4, {294, 425.07f}, Hidden),
            hair(&S::braidD, "hairstyle/hairstyle2/74.png", 4, {395, 573.80f}, Hidden),
            railAndComb({1, 2, 3}, {4, 5, 6, 7}),
            hair(&S::braidB, "hairstyle/hairstyle2/72.png", 2, {314, 623.66187f}, Hidden),
            pinSlot({333, 576.33795f}, 40),
            guides({8, 9, 10}),
            hair(&S::braidC, "hairstyle/hairstyle1/72.png", 2, {350, 622.817f}, Mirrored | Hidden),
            pinSlot({353, 564.5069f}, 130),
            guides({11, 12, 13, 14, 15, 16}),
            tools(),
            next(),
        },

        // Guides: where the first style's stand when the screen is built, but for
        // guide 6 and the three of braid D; counted ones log.
        withGuides(HairStyleLesson::guidePlaces, {{6, {362, 178.73f}, -10, true},
                                                  {14, {297, 540.42f}, -40, true},
                                                  {15, {318, 630.00f}, -100, true},
                                                  {16, {270, 496.47f}, -30, true}}),

        // The comb's test order.
        {1, 2, kSplitCheck, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},

        // Brushed and split as on the first style's screen, with this style's pictures.
        HairStyleLesson::split,
        join(HairStyleLesson::brushing,
             {
                 step(3, 2,
                      {hide(3), picture(&S::hairBase, 5), brush(), clearFlags(3), show(4),
                       combLike(4, 15), sparkle(), voice()}),
                 // The comb takes 20, whatever guide 5's rotation.
                 step(4, 0,
                      {hide(4), picture(&S::hairBase, 6), brush(), show(5), combTurn(20), sparkle(),
                       voice()}),
             }),

        // The braids, one pass each.
        {
            {{5, 6, 7}, {&S::braidA, nullptr, nullptr}, {nullptr, nullptr}, false, false},
            {{8, 9, 10}, {&S::braidB, nullptr, nullptr}, {nullptr, nullptr}, true, false},
            {{11, 12, 13}, {&S::braidC, nullptr, nullptr}, {nullptr, nullptr}, true, false},
            {{14, 15, 16}, {&S::braidD, nullptr, nullptr}, {nullptr, nullptr}, true, false},
        },
        // Every strand turns the comb like the next one plus 15.
        {
            {5, 6, 15, false},
            {6, 7, 15, false},
            {7, 5, 15, false},
            {8, 9, 15, false},
            {9, 10, 15, false},
            {10, 8, 15, false},
            {11, 12, 15, false},
            {12, 13, 15, false},
            {13, 11, 15, false},
            {14, 15, 15, false},
            {15, 16, 15, false},
            {16, 14, 15, false},
        },
        // Pictures of braids A, B and C as on the first style's screen; braid D's
        // stroke k shows 3k + base, but for its last.
        join(HairStyleLesson::braidPictures, {{14, 1, 15, 71}, {15, 1, 15, 72}, {16, 1, 14, 73}}),
        join(HairStyleLesson::braidPictureExceptions, {{16, 15, 119}}),

        // What else a braid stroke does, by guide and stroke; braid A's guides move
        // as on the first style's screen.
        join(HairStyleLesson::braidAMoves,
             {
                 // Braid B begins.
                 change(7, 8, 0, {hide(5), show(8), combLike(8, 15), sparkle(), voice()}),

                 change(8, 7, 0, {moveTo(8, 363, 607.3239f)}),
                 change(8, 10, 0, {moveTo(8, 343, 597.3239f), turn(8, 80)}),
                 change(9, 6, 0, {moveBy(9, -40, -40)}),
                 change(9, 10, 0, {moveTo(9, 345, 525.49304f)}),
                 change(10, 7, 0, {moveTo(10, 336, 614.78864f), turn(10, 60)}),
                 // End of comb stage 1, though this stroke showed guide 8.
                 change(10, 13, 0, {hide(8), handToHairpin(), sparkle(), voice()}),

                 change(11, 8, 0, {turn(11, -70), moveBy(11, 50, -10)}),
                 change(11, 10, 0, {turn(11, -80), moveBy(11, 70, -50)}),
                 change(12, 6, 0, {moveTo(12, 280, 594.7887f)}),
                 // End of comb stage 2: a fresh hairpin for pin stage 2.
                 change(13, 13, 0, {hide(11), sparkle(), voice(), clearPins(), handToHairpin()}),

                 // Guide 16 moves all three guides of braid D up the braid.
                 change(16, 4, 0,
                        {turn(14, -70), moveTo(14, 377, 544.64f), turn(15, -100),
                         moveTo(15, 402, 598.73f), turn(16, -40), moveTo(16, 336, 477.88f)}),
                 change(16, 7, 0,
                        {turn(14, -100), moveTo(14, 426, 572.53f), turn(15, -120),
                         moveTo(15, 437, 621.54f), turn(16, -50), moveTo(16, 441, 498.16f)}),
                 change(16, 10, 0,
                        {turn(14, -140), moveTo(14, 479, 647.74f), turn(15, -170),
                         moveTo(15, 455, 665.49f), turn(16, -70), moveTo(16, 512, 559.01f)}),
                 change(16, 12, 0, {turn(16, -180), moveTo(16, 455, 665.49f)}),
                 // End of comb stage 3: decorating opens.
                 change(16, 15, 0, {hide(14), hideComb(), openDecorating()}),
             }),

        // Rail button 1, stage by stage: the guides it shows.
        {{{1, 2}}, {{11}}, {{14}}},

        // The second pin holds the pinned piece.
        {{2, {showSprite(&S::pinnedPiece)}}},

        // Left out of the hand-off's picture, in order; braid D stays in it.
        {unseen(Unseen::Background), unseen(Unseen::PinSlots), unseen(&S::hairStart),
         unseen(Unseen::Tools), unseen(&S::pinnedPiece), unseen(&S::hairBase),
         unseen(Unseen::Lights), unseen(Unseen::Body), unseen(&S::braidA), unseen(&S::braidC),
         unseen(&S::braidB), unseen(Unseen::Next)},
    };
    return kLesson;
}

}  // namespace HairStyle2Lesson
