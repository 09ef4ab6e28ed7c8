// Every screen starts from what its member declarations say, not from whatever the
// allocator hands back: in this program fresh memory is filled with a chosen byte.
// The same touches on a screen built from zeroed memory and from pattern-filled
// memory must leave the same state; a member left uninitialised shows as a
// difference, a wild pointer, or a bool the undefined-behaviour sanitizer rejects.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "Classes/app/ScreenRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"
#include "platform/headless/StateDump.h"
#include "tests/support/GameTestEnv.h"

namespace {
unsigned char gFill = 0;

void* filled(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    std::memset(p, gFill, size);
    return p;
}
}  // namespace

void* operator new(std::size_t size) {
    return filled(size);
}
void* operator new[](std::size_t size) {
    return filled(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    void* p = std::malloc(size ? size : 1);
    if (p) std::memset(p, gFill, size);
    return p;
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

class FreshMemoryTest : public testenv::GameTestEnv,
                        public ::testing::WithParamInterface<std::string> {
protected:
    void TearDown() override {
        gFill = 0;
        GameTestEnv::TearDown();
    }

    // Builds the screen from memory filled with `fill`, touches it all over and
    // returns the state it is left in. Both runs draw the same lrand48 numbers.
    std::string touchedState(unsigned char fill, unsigned short random[3]) {
        GameTestEnv::TearDown();
        GameTestEnv::SetUp();
        seed48(random);
        gFill = fill;
        engine::Scene* scene = ScreenRegistry::makeScene(GetParam());
        if (!scene) return "";
        runScene(scene);
        frames(3);
        // A grid of taps that meets the buttons along every edge, then a drag.
        for (float y : {100.f, 230.f, 360.f, 490.f, 628.f, 766.f, 900.f})
            for (float x : {66.f, 200.f, 320.f, 440.f, 574.f}) tap(x, y);
        drag({100, 700}, {500, 300});
        engine::TouchDispatcher::instance().dispatchBackKey();
        frames(3);
        std::string state = headless::dumpState();
        gFill = 0;
        return state;
    }
};

TEST_P(FreshMemoryTest, ScreenStateDoesNotDependOnWhatFreshMemoryHeld) {
    unsigned short random[3] = {0x330e, 0x1234, 0xabcd};
    std::string zeroed = touchedState(0x00, random);
    std::string patterned = touchedState(0xA5, random);
    ASSERT_FALSE(zeroed.empty()) << "no screen " << GetParam();
    EXPECT_EQ(zeroed, patterned);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, FreshMemoryTest, ::testing::ValuesIn(ScreenRegistry::names()),
                         [](const auto& info) { return info.param; });

}  // namespace
