#pragma once
// A kept node and a clock stepped by hand in 1/60 s frames, from a clean director.

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

class ClockFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::Director::instance().reset();
        node = engine::Node::create();
        node->retain();
    }
    void TearDown() override {
        node->release();
        engine::Director::instance().reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop(kFrame);
    }

    engine::Node* node = nullptr;
};
