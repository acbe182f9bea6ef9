#include "platform/openal/sound_file.h"

#include <sndfile.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/log.h"
#include "platform/openal/mix_down.h"

namespace platform {
namespace {

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

using SoundHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

// Where a problem is told: logged at once, or kept for the main thread (a worker's decoding).
struct Problems {
    std::vector<std::string>* kept = nullptr;
    void operator()(const std::string& text) const {
        if (kept)
            kept->push_back(text);
        else
            logWarningOnce(text);
    }
};

// Null (with a warning) when the file cannot be read or holds no audio.
SoundHandle openSound(const std::string& path, SF_INFO& info, const Problems& problem = {}) {
    info = SF_INFO{};
    SoundHandle file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) {
        problem("cannot read the sound " + path + ": " + sf_strerror(nullptr));
        return nullptr;
    }
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
        problem("cannot read the sound " + path + ": no audio in it");
        return nullptr;
    }
    return file;
}

// The file's samples, more than two channels mixed down to mono.
std::vector<std::int16_t> decode(SNDFILE* file, const SF_INFO& info, const std::string& path,
                                 const Problems& problem = {}) {
    // Floating-point files (Vorbis decodes to floats) would otherwise wrap round when read as
    // 16-bit samples. This scans the whole file for its peak, so it waits for the decoding.
    sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    const sf_count_t got = sf_readf_short(file, samples.data(), info.frames);
    if (got < info.frames) {
        problem("the sound " + path + " is cut short: " + std::to_string(got) + " of " + std::to_string(info.frames) +
                " frames read");
        samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(got, 0)) * static_cast<std::size_t>(info.channels));
    }
    return info.channels > 2 ? mixToMono(samples, info.channels) : samples;
}

// Compressed files take most of the start-up to decode and are mostly music, of which one track
// plays at a time: they are decoded when first played. Their header gives the exact length.
bool decodeLater(const SF_INFO& info) { return (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG; }

}  // namespace

AudioClipPtr SoundFile::read(const std::string& path) {
    SF_INFO info;
    SoundHandle file = openSound(path, info);
    if (!file) return nullptr;
    const std::string name = std::filesystem::path(path).stem().string();
    const int channels = info.channels > 2 ? 1 : info.channels;
    if (!decodeLater(info)) return std::make_shared<AudioClip>(name, decode(file.get(), info, path), channels, info.samplerate);
    const SF_INFO header = info;
    auto later = [path, header](std::vector<std::string>& warnings) -> std::vector<std::int16_t> {
        const Problems problem{&warnings};
        SF_INFO info;
        SoundHandle file = openSound(path, info, problem);
        if (!file) return {};  // gone since it was listed: it plays as silence
        if (info.channels != header.channels) {
            problem("the sound " + path + " changed since it was loaded; it plays as silence");
            return {};
        }
        return decode(file.get(), info, path, problem);
    };
    return std::make_shared<AudioClip>(name, static_cast<std::size_t>(info.frames), channels, info.samplerate, later);
}

}  // namespace platform
