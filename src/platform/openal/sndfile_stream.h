// A sound file read through libsndfile a piece at a time as 16-bit samples.
// Floating-point and compressed formats (Vorbis decodes to floats) are held at full scale
// instead of wrapping round; more than two channels are mixed down to mono (the game only plays
// mono and stereo).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace platform {

class SndfileStream : public SampleStream {
public:
    // Null, with the reason in `problem`, when the file holds no sound libsndfile can read.
    static std::unique_ptr<SndfileStream> open(const std::string& path, std::string& problem);
    ~SndfileStream() override;
    SndfileStream(const SndfileStream&) = delete;
    SndfileStream& operator=(const SndfileStream&) = delete;

    int channels() const { return fileChannels_ > 2 ? 1 : fileChannels_; }
    int frequency() const { return frequency_; }
    std::size_t frames() const { return frames_; }  // as the header gives it
    // Compressed (Ogg): worth keeping as it is and decoding as it plays.
    bool compressed() const { return compressed_; }

    // A read that comes short of the header's length logs one warning: the file is damaged.
    std::size_t read(std::int16_t* out, std::size_t frames) override;
    bool seek(std::size_t frame) override;

private:
    SndfileStream() = default;
    std::size_t readBlock(std::int16_t* out, std::size_t frames);

    void* file_ = nullptr;
    std::string path_;
    int fileChannels_ = 1;
    int frequency_ = 1;
    std::size_t frames_ = 0;
    std::size_t position_ = 0;
    bool compressed_ = false;
    bool asFloats_ = false;
    bool damaged_ = false;
    std::vector<float> floats_;
    std::vector<std::int16_t> shorts_;
};

}  // namespace platform
