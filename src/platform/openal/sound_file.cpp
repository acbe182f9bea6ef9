#include "platform/openal/sound_file.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/log.h"
#include "platform/openal/sndfile_stream.h"

namespace platform {
namespace {

// The file's bytes; null when it cannot be read.
SndfileStream::Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    const std::streamoff size = in.tellg();
    if (size < 0) return nullptr;
    auto bytes = std::make_shared<std::vector<char>>(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(bytes->data(), size)) return nullptr;
    return bytes;
}

std::unique_ptr<SndfileStream> openLogged(const SndfileStream::Bytes& bytes, const std::string& path) {
    std::string problem;
    auto stream = SndfileStream::open(bytes, path, problem);
    if (!stream) logWarningOnce(problem);
    return stream;
}

}  // namespace

// Compressed files (the music: long, and one track plays at a time) stay compressed in memory and
// are decoded as they play; the others, short effects, are decoded whole at once.
AudioClipPtr SoundFile::read(const std::string& path) {
    const auto bytes = readBytes(path);
    if (!bytes) {
        logWarningOnce("cannot read the sound " + path);
        return nullptr;
    }
    auto stream = openLogged(bytes, path);
    if (!stream) return nullptr;
    const std::string name = std::filesystem::path(path).stem().string();
    const std::size_t frames = stream->frames();
    if (stream->compressed()) {
        auto open = [bytes, path]() -> std::unique_ptr<SampleStream> { return openLogged(bytes, path); };
        return std::make_shared<AudioClip>(name, frames, stream->channels(), stream->frequency(),
                                           AudioClip::StreamOpener(open));
    }
    const auto channels = static_cast<std::size_t>(stream->channels());
    std::vector<std::int16_t> samples(frames * channels);
    samples.resize(stream->read(samples.data(), frames) * channels);
    return std::make_shared<AudioClip>(name, std::move(samples), stream->channels(), stream->frequency());
}

}  // namespace platform
