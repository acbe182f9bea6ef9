// The audio module: at the end of every frame it brings the OpenAL sources in line with the
// channels, mixes the frame's samples on the loopback device, then moves every channel on by the
// frame's real time. In the background nothing advances and every source is held.
//
// On the loopback device the sources and the mix are only worth their cost when someone listens:
// a module made with `mixLoopback` false keeps the channels' state (their time, their voices)
// but touches OpenAL only while a mix tap is set.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/openal/openal_output.h"

namespace platform {

class AudioModule : public EngineModule {
public:
    AudioModule(Engine& engine, bool headless, bool mixLoopback = true);
    ~AudioModule() override;

    void endFrame() override;
    void applicationPause(bool paused) override;

private:
    void publish();
    bool mixing() const;

    Engine& engine_;
    OpenAlOutput output_;
    bool mixLoopback_;
    bool mixedLastFrame_ = false;
    bool paused_ = false;
    std::vector<AudioChannel*> channels_;  // this frame's, kept for its storage
    AudioOutputInfo published_;
};

}  // namespace platform
