/*
 * Splits real time into game time and fixed steps. beginFrame moves the real and game clocks by
 * one frame; nextFixedStep, called repeatedly after it, lets the fixed clock catch up with game
 * time. The Time accessors read and write whichever Clock is current, so they share that one
 * state.
 */
#include "platform/time.h"

#include <algorithm>

namespace platform {
namespace {

Clock fallbackClock;
Clock* currentClock = &fallbackClock;

}  // namespace

Clock* Clock::current() { return currentClock; }
// Null puts the fallback clock back, so current() never returns null. The clock is not owned here
// and has to be replaced before it is destroyed.
void Clock::makeCurrent(Clock* clock) { currentClock = clock ? clock : &fallbackClock; }

double Clock::beginFrame(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    unscaledDeltaTime = realSeconds;
    unscaledTime += realSeconds;
    // The cap comes before the scale: a 0.5 s frame at scale 0.5 is cut to 1/3 s and gives about
    // 0.167 s of game time, while unscaledTime still gains 0.5.
    deltaTime = std::min(realSeconds, static_cast<double>(Time::maximumDeltaTime)) * timeScale;
    time += deltaTime;
    return deltaTime;
}

bool Clock::nextFixedStep() {
    // A zero step would never move the fixed clock, so a loop on this result would not end.
    if (fixedDeltaTime <= 0) return false;
    // A small tolerance absorbs the rounding between a float step (timeScale / 60 in single
    // precision) and the double game clock, so 60 frames give exactly 60 steps.
    const double tolerance = fixedDeltaTime * 1e-3;
    // With a step of 0.02 and game time at 0.05, two steps fit and the remaining 0.01 carries over
    // to later frames.
    if (fixedTime + fixedDeltaTime > time + tolerance) return false;
    fixedTime += fixedDeltaTime;
    return true;
}

float Time::time() {
    auto* c = Clock::current();
    return static_cast<float>(c->inFixedStep ? c->fixedTime : c->time);
}
float Time::deltaTime() {
    auto* c = Clock::current();
    return c->inFixedStep ? c->fixedDeltaTime : static_cast<float>(c->deltaTime);
}
float Time::unscaledTime() { return static_cast<float>(Clock::current()->unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(Clock::current()->unscaledDeltaTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Clock::current()->unscaledTime); }
float Time::fixedTime() { return static_cast<float>(Clock::current()->fixedTime); }
float Time::timeScale() { return Clock::current()->timeScale; }
void Time::setTimeScale(float scale) { Clock::current()->timeScale = std::max(0.0f, scale); }
float Time::fixedDeltaTime() { return Clock::current()->fixedDeltaTime; }
void Time::setFixedDeltaTime(float seconds) { Clock::current()->fixedDeltaTime = std::max(0.0f, seconds); }
long Time::frameCount() { return Clock::current()->frameCount; }
int Time::targetFrameRate() { return Clock::current()->targetFrameRate; }
void Time::setTargetFrameRate(int fps) { Clock::current()->targetFrameRate = fps; }
bool Time::inFixedStep() { return Clock::current()->inFixedStep; }

}  // namespace platform
