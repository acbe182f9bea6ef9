// The clock. Game time is real time (clamped per frame) × timeScale; fixed steps run while the fixed
// clock trails game time, so fixedDeltaTime = timeScale / 60 gives 60 steps per real second at any
// non-zero scale and none at scale 0. Read by behaviours through these static accessors.
#pragma once

namespace platform {

class Clock;

class Time {
public:
    static float time();          // game time; the fixed clock's time inside fixedUpdate
    static float deltaTime();     // this frame's game time; fixedDeltaTime inside fixedUpdate
    static float unscaledTime();  // real time since start-up, advanced per frame
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static float fixedTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    static long frameCount();
    static int targetFrameRate();  // -1: as fast as the display allows
    static void setTargetFrameRate(int fps);
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    static bool inFixedStep();
};

// The state behind Time; the engine owns one and makes it current.
class Clock {
public:
    double time = 0, deltaTime = 0;
    double unscaledTime = 0, unscaledDeltaTime = 0;
    double fixedTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    long frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
    bool inFrame = false;  // between frames, "the next frame" is the one about to run

    // Advances by one frame of `realSeconds`; returns the game time that passed. The frame count is
    // the number of frames completed, bumped by the engine when a frame ends.
    double beginFrame(double realSeconds);
    // True while another fixed step fits before the frame's game time; advances the fixed clock.
    bool nextFixedStep();

    static Clock* current();
    static void makeCurrent(Clock* clock);
};

}  // namespace platform
