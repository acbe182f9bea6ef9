// The clock, delayed calls and routines.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

using platform::Time;

// Counts physics steps and notes the frame in which each routine gets past its wait. The frames
// are stored in the order the routines resume, not the order they were started.
class Counter : public platform::Behaviour {
public:
    int fixedSteps = 0;
    int resumed = 0;
    std::vector<long> resumeFrames;
    void fixedUpdate() override { ++fixedSteps; }

    platform::Routine waitSeconds(float s) {
        co_await platform::seconds(s);
        resumeFrames.push_back(Time::frameCount());
    }
    // The flag is held by reference and read again while the routine waits, so the caller's
    // variable must outlive the wait.
    platform::Routine waitUntil(bool& flag) {
        co_await platform::until([&] { return flag; });
        resumeFrames.push_back(Time::frameCount());
    }
    platform::Routine child() {
        co_await platform::nextFrame();
        ++resumed;
    }
    // Each child takes one frame and the second starts as soon as the first is done, so the parent
    // resumes in the second frame after its start.
    platform::Routine parent() {
        co_await child();
        co_await child();
        resumeFrames.push_back(Time::frameCount());
    }
    // Has no end of its own, so it runs until the engine drops it.
    platform::Routine forever() {
        for (;;) {
            co_await platform::nextFrame();
            ++resumed;
        }
    }
};

class ClockTest : public testing_support::EngineFixture {
protected:
    // Created on first use and the same one afterwards, so its counts add up over a whole case.
    // Tests therefore compare with a value read beforehand.
    Counter& counter() {
        if (!counter_) {
            counter_ = &engine.createObject("counter").addComponent<Counter>();
        }
        return *counter_;
    }
    Counter* counter_ = nullptr;
};

TEST_F(ClockTest, SixtyFixedStepsPerSixtyFramesAtAnyScale) {
    for (float scale : {1.0f, 1.0f / 3.0f, 0.33333334f, 0.1f}) {
        Time::setTimeScale(scale);
        // A frame of 1/60 s advances game time by scale / 60, exactly one physics step. Rounding
        // must not add up to a lost or doubled step over the 60 frames, even at a scale such as
        // 1/3.
        Time::setFixedDeltaTime(scale / 60.0f);
        auto& c = counter();
        step();  // settle: the behaviour starts this frame
        const int before = c.fixedSteps;
        step(60);
        EXPECT_EQ(c.fixedSteps - before, 60) << "time scale " << scale;
    }
}

TEST_F(ClockTest, NoFixedStepsAtScaleZero) {
    auto& c = counter();
    step();
    Time::setTimeScale(0);
    // With a step length of 0, catching up on physics by repeated steps would never finish, so the
    // engine has to run none at all.
    Time::setFixedDeltaTime(0);
    const int before = c.fixedSteps;
    const float t = Time::time();
    step(60);
    EXPECT_EQ(c.fixedSteps, before);
    EXPECT_FLOAT_EQ(Time::time(), t);
}

TEST_F(ClockTest, GameTimeIsRealTimeTimesScaleAndLongFramesAreClamped) {
    Time::setTimeScale(0.5f);
    // 0.1 s of real time at half speed gives 0.05 s of game time, while the unscaled clock gets
    // the full 0.1 s.
    engine.frame(0.1);
    EXPECT_NEAR(Time::time(), 0.05, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 0.1, 1e-6);
    engine.frame(5.0);  // a stall: game time advances by at most a third of a second × scale
    EXPECT_NEAR(Time::time(), 0.05 + 0.5 / 3.0, 1e-6);
    EXPECT_NEAR(Time::deltaTime(), 0.5 / 3.0, 1e-6);
}

TEST_F(ClockTest, DelayedCallRunsInGameTime) {
    auto& c = counter();
    step();
    Time::setTimeScale(0.1f);
    Time::setFixedDeltaTime(0.1f / 60.0f);
    long ranAt = -1;
    const long startFrame = Time::frameCount();
    c.invoke("later", [&] { ranAt = Time::frameCount(); }, 0.5f);
    step(299);
    EXPECT_EQ(ranAt, -1);
    EXPECT_TRUE(c.isInvoking("later"));
    step(1);  // 0.5 s of game time at scale 0.1 = 5 s of real time = 300 frames
    // frameCount keeps its value until the frame ends, so the first frame stepped still has the
    // number startFrame and the 300th has startFrame + 299.
    EXPECT_EQ(ranAt, startFrame + 299);
    EXPECT_FALSE(c.isInvoking("later"));
}

TEST_F(ClockTest, DelayedCallDiesWithItsObjectAndCanBeCancelled) {
    auto& c = counter();
    int runs = 0;
    c.invoke("a", [&] { ++runs; }, 0.1f);
    c.invoke("b", [&] { ++runs; }, 0.1f);
    c.cancelInvoke("a");
    // Call "a" was cancelled and "b" is still pending when its object goes. The 30 frames below
    // reach well past the 0.1 s delay, so a count of 0 covers both ways of dropping a call.
    engine.destroy(c.gameObject());
    step(30);
    EXPECT_EQ(runs, 0);
}

TEST_F(ClockTest, RepeatingCallKeepsItsRhythm) {
    auto& c = counter();
    int runs = 0;
    c.invokeRepeating("tick", [&] { ++runs; }, 0.5f, 0.25f);
    step(60);  // one second: at 0.5 and 0.75 and 1.0
    EXPECT_EQ(runs, 3);
}

TEST_F(ClockTest, RoutinesResumeOnTheRightFrame) {
    auto& c = counter();
    step();
    const long start = Time::frameCount();
    c.startRoutine(c.waitSeconds(0.5f));
    bool flag = false;
    c.startRoutine(c.waitUntil(flag));
    c.startRoutine(c.parent());
    // These 40 frames are numbered start to start + 39, so the flag set afterwards is first seen
    // in frame start + 40.
    step(40);
    flag = true;
    step(1);
    ASSERT_EQ(c.resumeFrames.size(), 3u);
    // The first child resumes in frame start and the second in start + 1, which lets the parent go
    // on in that same frame.
    EXPECT_EQ(c.resumeFrames[0], start + 1);   // parent: two child waits of a frame each
    EXPECT_EQ(c.resumeFrames[1], start + 29);  // half a second at 60 frames per second
    EXPECT_EQ(c.resumeFrames[2], start + 40);  // the frame the condition came true
}

TEST_F(ClockTest, RoutineStopsWhenItsObjectIsDeactivated) {
    auto& c = counter();
    step();
    c.startRoutine(c.forever());
    step(3);
    EXPECT_EQ(c.resumed, 3);
    c.gameObject().setActive(false);
    step(3);
    // Activating the object again does not bring the routine back: the count stays at 3 through
    // these frames.
    c.gameObject().setActive(true);
    step(3);
    EXPECT_EQ(c.resumed, 3);
    // The returned number identifies the routine. This is the second one started on the behaviour,
    // and 0 means that the start was refused.
    EXPECT_EQ(c.startRoutine(c.forever()), 2u);  // can be started again once active
    c.gameObject().setActive(false);
    EXPECT_EQ(c.startRoutine(c.forever()), 0u);  // not on an inactive object
}

}  // namespace
