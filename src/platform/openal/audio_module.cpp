#include "platform/openal/audio_module.h"

#include "platform/openal/audio_access.h"

namespace platform {

AudioModule::AudioModule(Engine& engine, bool headless) : engine_(engine) {
    output_.open(headless);
    publish();
}

AudioModule::~AudioModule() {
    output_.close();
    detail::AudioAccess::setOutput({});
}

void AudioModule::endFrame() {
    if (paused_) return;
    const auto channels = detail::AudioAccess::channelsOf(engine_);
    const double realSeconds = engine_.clock().unscaledDeltaTime;
    // Sources start where the channels stand now, the mix covers this frame, and only then do
    // the channels move on: the state read next frame is what was heard.
    output_.sync(channels, false);
    output_.mix(realSeconds);
    for (AudioChannel* channel : channels) detail::AudioAccess::advance(*channel, realSeconds);
    publish();
}

void AudioModule::applicationPause(bool paused) {
    paused_ = paused;
    output_.sync(detail::AudioAccess::channelsOf(engine_), paused);
}

void AudioModule::publish() { detail::AudioAccess::setOutput(output_.info()); }

}  // namespace platform
