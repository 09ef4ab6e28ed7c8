// Touch ids from a host's finger numbers, as the window (device and finger)
// and the browser (one number) hand them over.
#include <gtest/gtest.h>

#include "platform/common/FingerIds.h"

namespace {

TEST(FingerIds, FingersOfSeveralDevicesReuseTheLowestFreeIdAndNeverTheMouse) {
    hostcommon::FingerIds ids;
    EXPECT_EQ(ids.press(1, 100), 1);
    EXPECT_EQ(ids.press(1, 200), 2);
    EXPECT_EQ(ids.press(2, 100), 3);  // same finger number on another device
    EXPECT_EQ(ids.press(1, 100), 1);  // a repeated down keeps its id
    EXPECT_EQ(ids.release(1, 100), 1);
    EXPECT_EQ(ids.release(1, 100), -1);
    EXPECT_EQ(ids.find(1, 100), -1);
    EXPECT_EQ(ids.press(1, 300), 1);
    EXPECT_EQ(ids.find(1, 200), 2);
}

TEST(FingerIds, StableFromDownToUpAndReused) {
    hostcommon::FingerIds ids;
    EXPECT_EQ(ids.press(9001), 1);
    EXPECT_EQ(ids.press(42), 2);
    EXPECT_EQ(ids.press(9001), 1) << "a finger seen again keeps its id";
    EXPECT_EQ(ids.find(42), 2);
    EXPECT_EQ(ids.release(9001), 1);
    EXPECT_EQ(ids.find(9001), -1);
    EXPECT_EQ(ids.find(42), 2) << "the other finger is not renumbered";
    EXPECT_EQ(ids.press(7), 1) << "the freed id goes to the next new finger";
    EXPECT_EQ(ids.press(8), 3);
    EXPECT_EQ(ids.release(12345), -1);
    EXPECT_NE(ids.press(0), hostcommon::FingerIds::kMouse) << "no finger takes the mouse's id";
    ids.clear();
    EXPECT_TRUE(ids.empty());
}

}  // namespace
