#include "Classes/screens/HairStyle3Lesson.h"

using namespace lesson;
using S = StylingState;

namespace HairStyle3Lesson {

const Lesson& table() {
    static const Lesson kLesson = {
        "hairstyle/hairstyle3/%d.png",

        // What the screen creates, in order: the next button first, so an open
        // grid draws over it.
        {
            next(),
            backdrop(),
            unbrushed("hairstyle/hairstyle3/1.png"),
            hair(&S::braidA, "hairstyle/hairstyle3/44.png", 4, {322, 413.23938f}, Hidden),
            railAndComb({1, 2}, {5, 6, 7, 8, 9, 10, 11, 12, 13}),
            hair(&S::braidB1, "hairstyle/hairstyle3/4.png", 2, {334, 682.81683f}, Mirrored | Hidden,
                 0, 0.6f),
            pinSlot({342, 712.3943f}, 40, 0.6f),
            hair(&S::braidC1, "hairstyle/hairstyle3/4.png", 2, {332, 684.50714f}, Hidden, 0, 0.6f),
            pinSlot({318, 719.15f}, 130, 0.6f),
            hair(&S::braidB2, "hairstyle/hairstyle3/4.png", 2, {326, 605.0702f}, Mirrored | Hidden,
                 0, 0.85f),
            pinSlot({362, 643.94f}, 40, 0.6f),
            hair(&S::braidC2, "hairstyle/hairstyle3/4.png", 2, {325, 607.6057f}, Hidden, 0, 0.82f),
            hair(&S::braidC3, "hairstyle/hairstyle3/4.png", 2, {327, 503.66214f}, Hidden),
            hair(&S::braidB3, "hairstyle/hairstyle3/4.png", 2, {317, 494.3664f}, Mirrored | Hidden),
            pinSlot({296, 646.47f}, 130, 0.6f),
            pinSlot({360, 545.91f}, 40, 0.8f),
            pinSlot({285, 555.2113f}, 130, 0.8f),
            tools(),
        },

        // Guides: where they stand when the screen is built; counted ones log.
        {
            {1, {331, 616.47894f}, 0, false},
            {2, {332, 284.36624f}, 0, false},
            {5, {316, 384.9296f}, 10, true},
            {6, {409, 406.90f}, -10, true},
            {7, {258, 413.66f}, 30, true},
            {8, {408, 671.40845f}, 30, true},
            {9, {455, 628.30f}, 0, true},
            {10, {358, 658.5916f}, 35, true},
            {11, {265, 651.9717f}, -20, true},
            {12, {214, 628.30f}, 15, true},
            {13, {310, 656.19f}, -30, true},
        },

        // The comb's test order.
        {1, 2, kSplitCheck, 5, 6, 7, 8, 9, 10, 11, 12, 13},

        // The split leads straight into braid B's first section.
        {hide(2), hide(1), picture(&S::hairBase, "hairstyle/hairstyle1/3.png"), brush(), show(8),
         clearFlags(1), clearFlags(2), brushedHairIn(), combLike(8, 15), sparkle(), voice()},

        // Guides outside the braids.
        {
            step(1, 0, {hide(1), picture(&S::hairStart, "hairstyle/hairstyle1/2.png"), brush()}),
            step(2, 0, {hide(2), picture(&S::hairStart, "hairstyle/hairstyle1/2.png"), brush()}),
        },

        // The braids: B and C in three sections on sprites of their own.
        {
            {{5, 6, 7}, {&S::braidA, nullptr, nullptr}, {nullptr, nullptr}, true, true},
            {{8, 9, 10},
             {&S::braidB1, &S::braidB2, &S::braidB3},
             {&S::braidBPass2, &S::braidBPass3},
             true,
             false},
            {{11, 12, 13},
             {&S::braidC1, &S::braidC2, &S::braidC3},
             {&S::braidCPass2, &S::braidCPass3},
             true,
             false},
        },
        // Every strand turns the comb like the next one plus 15; guide 8 is silent.
        {
            {5, 6, 15, false},
            {6, 7, 15, false},
            {7, 5, 15, false},
            {8, 9, 15, true},
            {9, 10, 15, false},
            {10, 8, 15, false},
            {11, 12, 15, false},
            {12, 13, 15, false},
            {13, 11, 15, false},
        },
        // Pictures: stroke k shows 3k + base ...
        {
            {8, 1, 13, 1},
            {9, 1, 12, 2},
            {10, 1, 12, 3},
            {11, 1, 13, 1},
            {12, 1, 12, 2},
            {13, 1, 12, 3},
            {5, 1, 19, 38},
            {5, 22, 29, 32},
            {5, 32, 34, 26},
            {6, 1, 19, 39},
            {6, 22, 29, 33},
            {6, 32, 33, 27},
            {7, 1, 19, 40},
            {7, 22, 29, 34},
            {7, 32, 33, 28},
        },
        // ... but braid A's 20th, 21st, 30th and 31st rounds change nothing.
        {
            {5, 20, kQuietStroke},
            {6, 20, kQuietStroke},
            {7, 20, kQuietStroke},
            {5, 21, kQuietStroke},
            {6, 21, kQuietStroke},
            {7, 21, kQuietStroke},
            {5, 30, kQuietStroke},
            {6, 30, kQuietStroke},
            {7, 30, kQuietStroke},
            {5, 31, kQuietStroke},
            {6, 31, kQuietStroke},
            {7, 31, kQuietStroke},
        },

        // What else a braid stroke does, by guide, stroke and section (0: any).
        {
            change(5, 14, 0, {moveBy(5, 0, -100)}),
            change(6, 14, 0, {moveBy(6, -50, -100)}),
            change(7, 14, 0, {moveBy(7, 50, -100)}),
            // End of comb stage 7: decorating opens; rail buttons 1 and 4 stay off.
            change(5, 34, 0, {hide(6), hideComb(), openDecorating()}),

            change(8, 7, 1, {turn(8, 80), moveTo(8, 285, 684.92f)}),
            change(8, 6, 2, {turn(8, 80), moveTo(8, 285, 604.92f)}),
            change(8, 6, 3, {turn(8, 80), moveTo(8, 285, 504.92f)}),
            change(9, 4, 1, {turn(9, 60), moveTo(9, 269, 637.60f)}),
            change(9, 4, 2, {turn(9, 60), moveTo(9, 269, 557.60f)}),
            change(9, 4, 3, {turn(9, 60), moveTo(9, 269, 457.60f)}),
            change(10, 5, 1, {turn(10, 100), moveTo(10, 284, 706.76f)}),
            change(10, 5, 2, {turn(10, 100), moveTo(10, 284, 626.76f)}),
            change(10, 5, 3, {turn(10, 100), moveTo(10, 284, 526.76f)}),
            // A section of braid B ends, though this stroke showed guide 9.
            change(8, 13, 0, {hide(9), handToHairpin(), clearPins()}),
            // ... the second and third also set braid C's next section going.
            change(8, 13, 2,
                   {zeroCount(11), zeroCount(12), zeroCount(13), moveTo(11, 265, 571.97168f),
                    turn(11, -20), moveTo(12, 214, 548.30f), turn(12, 15), moveTo(13, 310, 576.19f),
                    turn(13, -30), setFlag(&S::braidCPass2)}),
            change(8, 13, 3,
                   {zeroCount(11), zeroCount(12), zeroCount(13), setFlag(&S::braidCPass3),
                    moveTo(11, 265, 471.97168f), turn(11, -20), moveTo(12, 214, 448.30f),
                    turn(12, 15), moveTo(13, 310, 476.19f), turn(13, -30)}),

            change(11, 7, 1, {turn(11, -80), moveTo(11, 366, 692.53f)}),
            change(11, 6, 2, {turn(11, -80), moveTo(11, 366, 612.53f)}),
            change(11, 6, 3, {turn(11, -80), moveTo(11, 366, 512.53f)}),
            change(12, 6, 1, {turn(12, -60), moveTo(12, 388, 657.88f)}),
            change(12, 6, 2, {turn(12, -60), moveTo(12, 388, 577.88f)}),
            change(12, 6, 3, {turn(12, -60), moveTo(12, 388, 477.88f)}),
            change(13, 6, 1, {turn(13, -90), moveTo(13, 384, 707.74f)}),
            change(13, 6, 2, {turn(13, -90), moveTo(13, 384, 627.74f)}),
            change(13, 6, 3, {turn(13, -90), moveTo(13, 384, 527.74f)}),
            // A section of braid C ends, though this stroke showed guide 12.
            change(11, 13, 0, {clearPins(), handToHairpin(), hide(12)}),
            // ... the first and second also set braid B's next section going.
            change(11, 13, 1,
                   {zeroCount(8), zeroCount(9), zeroCount(10), moveTo(8, 408, 591.40845f),
                    turn(8, 30), moveTo(9, 455, 548.30f), turn(9, 0), moveTo(10, 358, 578.5916f),
                    turn(10, 35), setFlag(&S::braidBPass2)}),
            change(11, 13, 2,
                   {zeroCount(8), zeroCount(9), zeroCount(10), moveTo(8, 408, 491.40845f),
                    turn(8, 30), moveTo(9, 455, 448.30f), turn(9, 0), moveTo(10, 358, 478.5916f),
                    turn(10, 35), setFlag(&S::braidBPass3)}),
        },

        // Rail button 1, stage by stage: the guides it shows.
        {{{1, 2}}, {{11}}, {{8}}, {{11}}, {{8}}, {{11}}, {{5}}},

        // Placing a pin does nothing more on this screen.
        {},

        // Left out of the hand-off's picture, in order: every hair picture.
        {unseen(Unseen::Background), unseen(Unseen::PinSlots), unseen(&S::hairStart),
         unseen(Unseen::Tools), unseen(&S::braidA), unseen(&S::hairBase), unseen(Unseen::Lights),
         unseen(Unseen::Body), unseen(&S::braidC2), unseen(&S::braidC1), unseen(&S::braidB2),
         unseen(&S::braidB1), unseen(&S::braidC3), unseen(&S::braidB3), unseen(Unseen::Next)},
    };
    return kLesson;
}

}  // namespace HairStyle3Lesson
