/*
 * Runs an Animator through simulated frames and checks what its tracks, events and transitions do
 * to an object and its children. The fixture installs the engine modules and adds the animator to
 * a fresh object; a test then declares states and moves game time on with seconds() or step(). The
 * state added first plays without a call to play(), so the order of the addState calls matters.
 * Expected values follow from the key times and the number of frames run.
 */
#include "platform/animation.h"

#include <gtest/gtest.h>

#include "platform/modules.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"

namespace {

using platform::Animator;
using platform::Interpolation;
using platform::TrackProperty;
using platform::Vec3;

class AnimatorTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        modules = platform::installModules(engine, {true});
        object = &engine.createObject("Panel");
        animator = &object->addComponent<Animator>();
    }
    void TearDown() override {
        // The base teardown runs while the modules are still registered. Each one is then taken
        // out of the engine before clear() frees it, because the engine was given raw pointers and
        // would otherwise be left with dangling ones.
        EngineFixture::TearDown();
        for (auto& m : modules) engine.removeModule(m.get());
        modules.clear();
    }
    // Converts to whole frames at 60 per second. Rounding matters because a product such as 0.35 ×
    // 60 can land just under 21, and truncation would lose a frame.
    void seconds(float s) { step(static_cast<int>(std::lround(s * 60))); }

    std::vector<std::unique_ptr<platform::EngineModule>> modules;
    platform::GameObject* object = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TracksReachTheirKeysAtTheirGameTimes) {
    auto& grow = animator->addState("Grow");
    grow.track(TrackProperty::Scale).key(0, Vec3{0, 0, 1}).key(1, Vec3{2, 1, 1});
    grow.track(TrackProperty::PositionY).key(0, 0.f).key(0.5f, 1.f, Interpolation::EaseInOut);
    seconds(0.25f);
    EXPECT_NEAR(object->transform().localScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(object->transform().localPosition().y, 0.5f, 1e-4f);  // eased midpoint
    seconds(0.25f);
    EXPECT_NEAR(object->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(object->transform().localPosition().y, 1.0f, 1e-5f);
    seconds(1);
    EXPECT_NEAR(object->transform().localScale().x, 2.0f, 1e-5f);  // held at the last key
    // 1.5 s have passed in a state whose last key is at 1 s: normalized time keeps counting past 1
    // although the pose is held.
    EXPECT_NEAR(animator->normalizedTime(), 1.5f, 1e-3f);
}

TEST_F(AnimatorTest, EasingShapesTheWayBetweenKeys) {
    // The sample is taken a quarter of the way, u = 0.5 / 2 = 0.25. EaseIn gives u² = 0.0625,
    // EaseOut 1 − 0.75² = 0.4375, and EaseInOut 3u² − 2u³ = 0.15625.
    const std::pair<Interpolation, float> cases[] = {{Interpolation::Linear, 0.25f},
                                                     {Interpolation::EaseIn, 0.0625f},
                                                     {Interpolation::EaseOut, 0.4375f},
                                                     {Interpolation::EaseInOut, 0.15625f},
                                                     {Interpolation::Constant, 0.0f}};
    for (auto [in, expected] : cases) {
        platform::AnimationTrack t("", TrackProperty::Rotation);
        // The interpolation belongs to the key it is passed with and shapes the stretch leading up
        // to that key.
        t.key(0, 0.f).key(2, 1.f, in);
        EXPECT_NEAR(t.sample(0.5f).x, expected, 1e-5f) << static_cast<int>(in);
        // Each curve must arrive exactly, including Constant, which jumps at the key.
        EXPECT_NEAR(t.sample(2).x, 1, 1e-6f);
    }
}

TEST_F(AnimatorTest, StopsAtTimeScaleZero) {
    animator->addState("Spin").track(TrackProperty::Rotation).key(0, 0.f).key(1, 90.f);
    seconds(0.5f);
    platform::Time::setTimeScale(0);
    seconds(1);
    // Still the 45 degrees of the first half second; the next 0.25 s at normal scale adds 22.5.
    EXPECT_NEAR(object->transform().localRotation(), 45, 1e-3f);
    platform::Time::setTimeScale(1);
    seconds(0.25f);
    EXPECT_NEAR(object->transform().localRotation(), 67.5f, 1e-3f);
}

TEST_F(AnimatorTest, EventsFireOnceAtTheirTimeAndOncePerLap) {
    int once = 0, lap = 0;
    auto& pulse = animator->addState("Pulse");
    pulse.track(TrackProperty::ScaleX).key(0, 1.f).key(0.5f, 1.4f);
    pulse.addEvent(0.3f, [&] { ++once; });
    auto& blink = animator->addState("Blink");
    // There are no tracks to give this state a length, so setLength defines the lap.
    blink.setLoop(true).setLength(0.5f).addEvent(0.1f, [&] { ++lap; });
    seconds(0.25f);
    EXPECT_EQ(once, 0);
    seconds(0.1f);
    EXPECT_EQ(once, 1);
    seconds(1);
    EXPECT_EQ(once, 1);
    // Playing the state that is already current restarts it and makes its event due again.
    animator->play("Pulse");  // from its start again
    seconds(0.5f);
    EXPECT_EQ(once, 2);

    animator->play("Blink");
    seconds(1.7f);  // laps start at 0, 0.5, 1.0 and 1.5: the event at 0.1 of each
    EXPECT_EQ(lap, 4);
}

TEST_F(AnimatorTest, TriggersMoveAlongDeclaredTransitions) {
    animator->addState("Idle").setLoop(true).setLength(1);
    // The track finds its target by name, and the child is only created further down, after the
    // state is declared.
    animator->addState("Fin").track(TrackProperty::Active, "Child").key(0, 1.f).key(0.2f, 0.f);
    animator->addState("Gone");
    auto& child = engine.createObject("Child", object);
    animator->addTransition("Idle", "Fin", "finBoule");
    animator->addTransition("Fin", "Gone");  // when Fin ends
    step();
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->setTrigger("unused");
    animator->setTrigger("finBoule");
    step();
    EXPECT_EQ(animator->currentState(), "Fin");
    EXPECT_FALSE(animator->isTriggerSet("finBoule"));  // used up
    EXPECT_TRUE(animator->isTriggerSet("unused"));     // waits for a transition that takes it
    EXPECT_TRUE(child.activeSelf());
    // Fin lasts 0.2 s, up to its last key, so 0.3 s covers both the switch-off and the transition
    // without a trigger. The child stays off in Gone, which has no track for it.
    seconds(0.3f);
    EXPECT_FALSE(child.activeSelf());
    EXPECT_EQ(animator->currentState(), "Gone");
}

TEST_F(AnimatorTest, AnyStateTransitionsAndWaitingForTheEnd) {
    animator->addState("Show").setLength(0.5f);
    animator->addState("Hide");
    // The last argument makes the transition wait for the end of the current state, with the
    // trigger kept until then.
    animator->addTransition(platform::kAnyState, "Hide", "hide", true);
    step();
    animator->setTrigger("hide");
    seconds(0.25f);
    EXPECT_EQ(animator->currentState(), "Show");  // waits for the end of Show
    seconds(0.35f);
    EXPECT_EQ(animator->currentState(), "Hide");
}

TEST_F(AnimatorTest, OpacityAndEnabledReachRenderersAndGraphics) {
    auto& sprite = object->addComponent<platform::SpriteRenderer>();
    auto& label = engine.createObject("Label", object).addComponent<platform::Text>();
    auto& fade = animator->addState("Fade");
    fade.track(TrackProperty::Opacity).key(0, 1.f).key(1, 0.f);
    fade.track(TrackProperty::Opacity, "Label").key(0, 0.f).key(1, 1.f);
    // Linear is asked for on purpose: blending would give 0.5 at 0.25 s, but a flag must stay at
    // its earlier key until 0.5 s.
    fade.track(TrackProperty::Enabled, "Label").key(0, 0.f).key(0.5f, 1.f, Interpolation::Linear);
    seconds(0.25f);
    EXPECT_NEAR(sprite.color().a, 0.75f, 1e-4f);
    EXPECT_NEAR(label.color().a, 0.25f, 1e-4f);
    EXPECT_FALSE(label.enabled());  // flags jump at their key
    seconds(0.5f);
    EXPECT_TRUE(label.enabled());
}

TEST_F(AnimatorTest, DisabledAnimatorsHoldAndShownAgainStartOver) {
    animator->addState("Intro").track(TrackProperty::PositionX).key(0, 0.f).key(1, 1.f);
    animator->addState("Out");
    seconds(0.5f);
    animator->setEnabled(false);
    seconds(0.5f);
    EXPECT_NEAR(object->transform().localPosition().x, 0.5f, 1e-4f);
    animator->setEnabled(true);
    animator->play("Out");
    step();
    object->setActive(false);
    object->setActive(true);
    // No frame runs between reactivation and this check, so the reset has to happen in setActive
    // itself.
    EXPECT_EQ(animator->currentState(), "Intro");  // the default state again
    EXPECT_NEAR(animator->stateTime(), 0, 1e-6f);
}

TEST_F(AnimatorTest, UnknownStateWarnsAndChangesNothing) {
    animator->addState("Idle");
    step();
    // Empties the record so that only the two calls below count. They name the same unknown state,
    // and the repeat must not add a second warning.
    platform::Trace::clearRecorded();
    animator->play("MultiplicateurGo");
    animator->play("MultiplicateurGo");
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(platform::Trace::recorded("warning").size(), 1u);
}

}  // namespace
