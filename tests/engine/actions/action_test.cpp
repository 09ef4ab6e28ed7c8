/*
 * Runs actions on the fixture's node, steps the clock by whole frames, sixty to a second, and
 * reads back the node's state or a call counter. Values read midway pin the interpolation, and
 * values read at the end pin the arrival. The frame that completes the duration already applies
 * the end value, so frames(60) finishes a one-second action.
 */
#include "engine/actions/Action.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/UpdateRegistry.h"
#include "tests/engine/support/ClockFixture.h"

using namespace engine;

namespace {

using ActionTest = ClockFixture;

TEST_F(ActionTest, MoveToArrivesAfterItsDuration) {
    node->setPosition(0, 0);
    node->runAction(make<MoveTo>(1.0f, Vec2(60, 120)));
    frames(30);
    EXPECT_NEAR(node->positionX(), 30, 1e-3);
    EXPECT_NEAR(node->positionY(), 60, 1e-3);
    frames(30);
    EXPECT_FLOAT_EQ(node->positionX(), 60);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ExponentialCurves) {
    struct Point {
        float t, out, inOut;
    };
    // Out is 1 - 2^(-10t); in-out is half of 2^(10(2t-1)) up to the middle and its mirror after
    // it, so t = 0.1 gives half of 2^-8. The ends must be exactly 0 and 1: the bare formula stops
    // at 1 - 2^-10, outside the tolerance.
    const Point points[] = {
        {0.0f, 0.0f, 0.0f},
        {0.1f, 1 - std::pow(2.0f, -1.0f), 0.5f * std::pow(2.0f, -8.0f)},
        {0.5f, 1 - std::pow(2.0f, -5.0f), 0.5f},
        {0.75f, 1 - std::pow(2.0f, -7.5f), 0.5f * (2 - std::pow(2.0f, -5.0f))},
        {1.0f, 1.0f, 1.0f},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.t);
        EXPECT_NEAR(EaseExponentialOut::curve(p.t), p.out, 1e-6);
        EXPECT_NEAR(EaseExponentialInOut::curve(p.t), p.inOut, 1e-6);
    }
}

TEST_F(ActionTest, EaseOutShapesAScale) {
    node->setScale(0);
    node->runAction(make<EaseExponentialOut>(make<ScaleTo>(1.0f, 1.0f)));
    frames(6);  // t = 0.1
    EXPECT_NEAR(node->scale(), 0.5f, 1e-3);
    frames(54);
    EXPECT_FLOAT_EQ(node->scale(), 1.0f);
}

TEST_F(ActionTest, FadeOfZeroActsAtOnce) {
    node->runAction(make<FadeOut>(0));
    // No frame runs before this check, so a zero duration has to take effect inside runAction.
    EXPECT_EQ(node->opacity(), 0);
    node->runAction(make<FadeIn>(0));
    EXPECT_EQ(node->opacity(), 255);
}

TEST_F(ActionTest, SequenceOfDelayAndCallFiresOnTime) {
    int calls = 0;
    node->runAction(sequence(make<DelayTime>(0.1f), make<CallFunc>([&] { ++calls; })));
    // Five frames are 0.083 s, short of the delay; the sixth reaches 0.1 s.
    frames(5);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    frames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, RepeatForeverKeepsItsRhythm) {
    // A pulse: scale to 1.2 over 0.5 s, back to 1.0 over 0.5 s.
    node->setScale(1);
    node->runAction(repeatForever(sequence(make<ScaleTo>(0.5f, 1.2f), make<ScaleTo>(0.5f, 1.0f))));
    frames(30);
    EXPECT_NEAR(node->scale(), 1.2f, 1e-4);
    frames(30);
    EXPECT_NEAR(node->scale(), 1.0f, 1e-4);
    // 630 frames are ten and a half pulses, so time lost at each restart would add up and show
    // here.
    frames(60 * 10 + 30);
    EXPECT_NEAR(node->scale(), 1.2f, 1e-3);
}

TEST_F(ActionTest, SpawnRunsPartsTogether) {
    node->runAction(spawn(make<MoveTo>(1.0f, Vec2(60, 0)), make<RotateBy>(0.5f, 90)));
    frames(30);
    EXPECT_FLOAT_EQ(node->rotation(), 90);
    EXPECT_NEAR(node->positionX(), 30, 1e-3);
    frames(30);
    EXPECT_FLOAT_EQ(node->positionX(), 60);
}

TEST_F(ActionTest, SeveralActionsAtOnceAndStopAll) {
    node->runAction(repeatForever(make<RotateBy>(0.2f, 20)));
    node->runAction(make<MoveTo>(1.0f, Vec2(100, 0)));
    frames(12);
    EXPECT_NEAR(node->rotation(), 20, 1e-3);
    EXPECT_GT(node->positionX(), 0);
    node->stopAllActions();
    float x = node->positionX();
    frames(12);
    EXPECT_FLOAT_EQ(node->positionX(), x);
    EXPECT_NEAR(node->rotation(), 20, 1e-3);
}

TEST_F(ActionTest, ACallThatStopsItsOwnNodeEndsTheSequence) {
    int after = 0;
    // The callback empties the node's actions while the sequence is still being stepped.
    node->runAction(sequence(make<CallFunc>([&] { node->stopAllActions(); }),
                             make<CallFunc>([&] { ++after; })));
    frames(3);
    EXPECT_EQ(after, 0);
}

TEST_F(ActionTest, ActionsDieWithTheirNode) {
    Node* other = Node::create();
    // A repeating action does not end by itself, so only the node's death can empty the registry.
    other->runAction(repeatForever(make<RotateBy>(1.0f, 360)));
    EXPECT_EQ(UpdateRegistry::instance().size(), 1u);
    frames(1);  // the release pool frees the unattached node
    EXPECT_EQ(UpdateRegistry::instance().size(), 0u);
    frames(5);
}

TEST_F(ActionTest, RotateToTakesTheShortWay) {
    node->setRotation(350);
    node->runAction(make<RotateTo>(1.0f, 10));
    frames(30);
    // Halfway along the short arc of 20 degrees is 360; the long way round would be at 180. Adding
    // 360 first treats 0 and 360 alike.
    EXPECT_NEAR(std::fmod(node->rotation() + 360, 360), 0, 1e-3);
}

}  // namespace
