#include "platform/openal/audio_module.h"

#include "platform/openal/audio_access.h"
#include "platform/threads.h"

namespace platform {

AudioModule::AudioModule(Engine& engine, bool headless, bool mixLoopback)
    : engine_(engine), mixLoopback_(mixLoopback) {
    // A window plays as it goes: clips whose decoding is put off (the browser build's tracks;
    // the desktop streams its music instead) decode on a worker as soon as they are listed.
    Audio::setDecodeAhead(!headless && workerThreadsAvailable());
    output_.open(headless, /*loopbackWhenUsed=*/!mixLoopback);
    publish();
}

AudioModule::~AudioModule() {
    Audio::setDecodeAhead(false);
    output_.close();
    detail::AudioAccess::setOutput({});
}

bool AudioModule::mixing() const {
    return !output_.loopback() || mixLoopback_ || static_cast<bool>(detail::AudioAccess::mixTap());
}

void AudioModule::endFrame() {
    if (paused_) return;
    detail::AudioAccess::channelsOf(engine_, channels_);
    const double realSeconds = engine_.clock().unscaledDeltaTime;
    if (mixing()) {
        // Sources start where the channels stand now, the mix covers this frame, and only then do
        // the channels move on: the state read next frame is what was heard.
        output_.sync(channels_, false);
        output_.mix(realSeconds);
        mixedLastFrame_ = true;
    } else if (mixedLastFrame_) {
        // No one listens any more: free the sources; they start again where the channels stand.
        output_.sync({}, false);
        mixedLastFrame_ = false;
    }
    for (AudioChannel* channel : channels_) detail::AudioAccess::advance(*channel, realSeconds);
    publish();
}

void AudioModule::applicationPause(bool paused) {
    paused_ = paused;
    if (!mixing()) return;
    detail::AudioAccess::channelsOf(engine_, channels_);
    output_.sync(channels_, paused);
}

void AudioModule::publish() {
    output_.describe(published_);
    detail::AudioAccess::setOutput(published_);
}

}  // namespace platform
