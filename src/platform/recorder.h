// Writes the recording of a run as it goes (see recording.h): it listens at the engine's edges and
// to the network, and the application loop tells it where frames begin and end. Records gather in
// a buffer kept from frame to frame; a block is written and flushed each second of frames, and
// close() ends the file cleanly.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/recording.h"

namespace platform {

class Recorder final : public EdgeTap, public Http::Tap {
public:
    static constexpr int kFramesPerBlock = 60;

    // Replaces the file at `path` with the header; nullptr (and a log line) when it cannot.
    static std::unique_ptr<Recorder> start(const std::string& path, const RecordingHeader& header);
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Network replies that came in become visible from this frame on, then the frame's real
    // length is written; returns what the engine is to be given (window lengths are kept to
    // whole microseconds, so the replay feeds the very same value).
    double frame(double seconds);
    // After the frame: the trace's hash when it changed; a block each kFramesPerBlock frames.
    void endFrame();
    // Writes the end and closes the file; later calls do nothing.
    void close();

    long frames() const { return frames_; }

    // The recorder of this run, if one is recording.
    static Recorder* active();
    const std::string& path() const { return path_; }
    // The block in progress is written at the end of this frame, so that the file then holds
    // every frame so far in whole blocks (a run's recording sent before it ended).
    void sealAfterFrame() { sealRequested_ = true; }
    // Bytes of the file written so far.
    long bytesWritten() const { return bytesWritten_; }
    static std::uint32_t foldHash(std::uint64_t hash) { return static_cast<std::uint32_t>(hash ^ (hash >> 32)); }

    void pointer(PointerEventKind kind, int fingerId, Vec2 screen) override;
    void key(Key key) override;
    void splash(bool finished) override;
    void pause(bool paused) override;
    void click(std::string_view buttonName) override;
    void standIn(std::string_view hook, std::string_view argument) override;

    bool replaying() const override { return false; }
    void expect(long, std::shared_ptr<HttpRequest::State>) override {}
    void answered(long sequence, bool now, const HttpResult& result) override;

private:
    Recorder(std::FILE* file, std::string path);
    void seal();

    std::FILE* file_;
    std::string path_;
    bool sealRequested_ = false;
    long bytesWritten_ = 0;
    std::vector<std::uint8_t> buffer_;
    RecordWriter out_;
    int framesInBlock_ = 0;
    long frames_ = 0;
    std::uint32_t lastHash_ = 0;
    bool failed_ = false;
};

}  // namespace platform
