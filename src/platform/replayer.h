// Plays a recording back into the engine: before each frame it hands in what the recorded run
// received before that frame, answers the run's network requests with the recorded replies on
// their frames, and after each frame checks the trace's hash against the recorded one.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "platform/engine.h"
#include "platform/recording.h"

namespace platform {

class Replayer final : public Http::Tap {
public:
    Replayer(Engine& engine, ParsedRecording recording);
    ~Replayer() override;
    Replayer(const Replayer&) = delete;
    Replayer& operator=(const Replayer&) = delete;

    // Hands in what came before the next frame and gives its length; false when no frame is left.
    bool nextFrame(double& seconds);
    // After the last frame: the last check.
    void finish();

    long framesPlayed() const { return played_; }
    // The first frame whose trace differs from the recorded run's, if any.
    std::optional<long> firstDifference() const { return firstDifference_; }

    bool replaying() const override { return true; }
    void expect(long sequence, std::shared_ptr<HttpRequest::State> state) override;
    void answered(long, bool, const HttpResult&) override {}

private:
    void apply(const Record& record);
    void checkPlayedFrame();

    Engine& engine_;
    ParsedRecording recording_;
    std::size_t next_ = 0;
    long played_ = 0;
    std::uint32_t expected_ = 0;
    std::optional<long> firstDifference_;
    std::map<long, const Record*> answeredAtOnce_;
    std::map<long, std::shared_ptr<HttpRequest::State>> waiting_;
};

}  // namespace platform
