#include "platform/openal/sound_file.h"

#include <sndfile.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/log.h"

namespace platform {
namespace {

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

std::vector<std::int16_t> mixToMono(const std::vector<std::int16_t>& samples, int channels) {
    std::vector<std::int16_t> mono(samples.size() / static_cast<std::size_t>(channels));
    for (std::size_t f = 0; f < mono.size(); ++f) {
        long sum = 0;
        for (int c = 0; c < channels; ++c) sum += samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
        mono[f] = static_cast<std::int16_t>(sum / channels);
    }
    return mono;
}

}  // namespace

AudioClipPtr SoundFile::read(const std::string& path) {
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) {
        logWarningOnce("cannot read the sound " + path + ": " + sf_strerror(nullptr));
        return nullptr;
    }
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
        logWarningOnce("cannot read the sound " + path + ": no audio in it");
        return nullptr;
    }
    // Floating-point files would otherwise wrap round when read as 16-bit samples.
    sf_command(file.get(), SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    const sf_count_t got = sf_readf_short(file.get(), samples.data(), info.frames);
    if (got < info.frames) {
        logWarningOnce("the sound " + path + " is cut short: " + std::to_string(got) + " of " +
                       std::to_string(info.frames) + " frames read");
        samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(got, 0)) * static_cast<std::size_t>(info.channels));
    }
    int channels = info.channels;
    if (channels > 2) {
        samples = mixToMono(samples, channels);
        channels = 1;
    }
    return std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), std::move(samples), channels,
                                       info.samplerate);
}

}  // namespace platform
