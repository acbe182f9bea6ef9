#include "platform/openal/sound_file.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/log.h"
#include "platform/openal/sndfile_stream.h"

namespace platform {
namespace {

std::unique_ptr<SndfileStream> openLogged(const std::string& path) {
    std::string problem;
    auto stream = SndfileStream::open(path, problem);
    if (!stream) logWarningOnce(problem);
    return stream;
}

}  // namespace

// Compressed files (the music: long, and one track plays at a time) are decoded from the file as
// they play; the others, short effects, are decoded whole at once.
AudioClipPtr SoundFile::read(const std::string& path) {
    auto stream = openLogged(path);
    if (!stream) return nullptr;
    const std::string name = std::filesystem::path(path).stem().string();
    const std::size_t frames = stream->frames();
    const int channels = stream->channels();
    const int frequency = stream->frequency();
    if (stream->compressed()) {
        // Gone or changed since it was listed: the clip keeps its length and plays as silence.
        auto open = [path, channels, frequency]() -> std::unique_ptr<SampleStream> {
            auto again = openLogged(path);
            if (again && (again->channels() != channels || again->frequency() != frequency)) {
                logWarningOnce("the sound " + path + " changed since it was loaded; it plays as silence");
                return nullptr;
            }
            return again;
        };
        return std::make_shared<AudioClip>(name, frames, channels, frequency, AudioClip::StreamOpener(open));
    }
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
    samples.resize(stream->read(samples.data(), frames) * static_cast<std::size_t>(channels));
    return std::make_shared<AudioClip>(name, std::move(samples), channels, frequency);
}

}  // namespace platform
