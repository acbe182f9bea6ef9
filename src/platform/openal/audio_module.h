// The audio module: at the end of every frame it brings the OpenAL sources in line with the
// channels, mixes the frame's samples on the loopback device, then moves every channel on by the
// frame's real time. In the background nothing advances and every source is held.
#pragma once

#include "platform/engine.h"
#include "platform/openal/openal_output.h"

namespace platform {

class AudioModule : public EngineModule {
public:
    AudioModule(Engine& engine, bool headless);
    ~AudioModule() override;

    void endFrame() override;
    void applicationPause(bool paused) override;

private:
    void publish();

    Engine& engine_;
    OpenAlOutput output_;
    bool paused_ = false;
};

}  // namespace platform
