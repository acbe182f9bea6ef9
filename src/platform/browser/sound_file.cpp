// SoundFile in the browser build: the game's two formats with the libraries the page already
// carries, WAV through SDL and Ogg Vorbis through libvorbisfile (libsndfile is not built for it).
#include "platform/openal/sound_file.h"

#include <SDL2/SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/log.h"
#include "platform/openal/mix_down.h"

namespace platform {
namespace {

// Keeps the dot and lowers the case, so "Theme.OGG" gives ".ogg". The parameter is unsigned char
// because std::tolower is undefined for negative values.
std::string extensionOf(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// Decodes the whole file at once into 16-bit samples at the file's own rate. Each failure is
// logged and gives nullptr.
AudioClipPtr readWav(const std::string& path, const std::string& name) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) {
        logWarningOnce("cannot read the sound " + path + ": " + SDL_GetError());
        return nullptr;
    }
    // Owns SDL's buffer from here on, so every return below frees it.
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(data, &SDL_FreeWAV);
    if (spec.channels < 1 || spec.freq < 1) {
        logWarningOnce("cannot read the sound " + path + ": no audio in it");
        return nullptr;
    }
    SDL_AudioCVT cvt;
    // Channels and rate are the same on both sides, so only the sample format changes. A negative
    // result is a failure; when the file is already 16-bit in native order, cvt.needed stays 0.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq) < 0) {
        logWarningOnce("cannot read the sound " + path + ": " + SDL_GetError());
        return nullptr;
    }
    // SDL converts in place and the data may grow on the way, so the buffer is sized for the
    // largest growth: 1000 bytes of 8-bit sound become 2000 bytes of 16-bit.
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(buffer.data(), data, length);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        logWarningOnce("cannot read the sound " + path + ": " + SDL_GetError());
        return nullptr;
    }
    const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
    std::vector<std::int16_t> samples(bytes / sizeof(std::int16_t));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(std::int16_t));
    // Mono and stereo stay as they are; anything wider, such as 6 channels, becomes mono. The
    // count given to the clip has to agree with the mixing on the next line.
    const int channels = spec.channels > 2 ? 1 : spec.channels;
    if (spec.channels > 2) samples = mixToMono(samples, spec.channels);
    return std::make_shared<AudioClip>(name, std::move(samples), channels, spec.freq);
}

// Closes the file on every way out of a function, but only if opening it succeeded.
struct VorbisFile {
    OggVorbis_File file{};
    bool open = false;
    ~VorbisFile() {
        if (open) ov_clear(&file);
    }
};

// Problems go to `warnings` when given (a put-off decoding must not log), else to the log at once.
void tell(std::vector<std::string>* warnings, const std::string& text) {
    if (warnings) warnings->push_back(text);
    else logWarningOnce(text);
}

bool openVorbis(const std::string& path, VorbisFile& vf, std::vector<std::string>* warnings) {
    if (ov_fopen(path.c_str(), &vf.file) != 0) {
        tell(warnings, "cannot read the sound " + path + ": not an Ogg Vorbis file");
        return false;
    }
    // Set before the checks below, so that a file refused by them is still closed by the
    // destructor.
    vf.open = true;
    const vorbis_info* info = ov_info(&vf.file, -1);
    if (!info || info->channels < 1 || info->rate < 1) {
        tell(warnings, "cannot read the sound " + path + ": no audio in it");
        return false;
    }
    return true;
}

// Opens the file anew by its path, since it may run long after readVorbis returned. A file that
// cannot be opened gives no samples; a damaged one gives those before the damage.
std::vector<std::int16_t> decodeVorbis(const std::string& path, std::vector<std::string>& warnings) {
    VorbisFile vf;
    if (!openVorbis(path, vf, &warnings)) return {};
    const int channels = ov_info(&vf.file, -1)->channels;
    std::vector<std::int16_t> samples;
    char chunk[16384];
    int section = 0;
    for (;;) {
        // Asks for little-endian, 2-byte, signed samples. The result counts bytes, not samples:
        // 4096 bytes are 2048 samples, or 1024 stereo frames. Zero is the end of the file.
        const long got = ov_read(&vf.file, chunk, sizeof chunk, 0, 2, 1, &section);
        if (got == 0) break;
        if (got < 0) {
            warnings.push_back("the sound " + path + " is damaged; it is cut where the damage starts");
            break;
        }
        const std::size_t at = samples.size();
        samples.resize(at + static_cast<std::size_t>(got) / sizeof(std::int16_t));
        std::memcpy(samples.data() + at, chunk, static_cast<std::size_t>(got) / sizeof(std::int16_t) * sizeof(std::int16_t));
    }
    return channels > 2 ? mixToMono(samples, channels) : samples;
}

// Compressed files are mostly music, of which one track plays at a time: decoded when first played.
AudioClipPtr readVorbis(const std::string& path, const std::string& name) {
    VorbisFile vf;
    if (!openVorbis(path, vf, nullptr)) return nullptr;
    const vorbis_info* info = ov_info(&vf.file, -1);
    // Counts frames, one sample for each channel, so mixing down to mono leaves the number valid.
    // It is negative when the length cannot be found, as in a file that cannot be sought.
    const ogg_int64_t frames = ov_pcm_total(&vf.file, -1);
    if (frames < 0) {
        logWarningOnce("cannot read the sound " + path + ": its length is unknown");
        return nullptr;
    }
    // Announces the channel count that decodeVorbis will deliver later; both must use the same
    // rule.
    const int channels = info->channels > 2 ? 1 : info->channels;
    // Holds its own copy of the path, because `vf` and the arguments are gone by the time it is
    // called.
    auto later = [path](std::vector<std::string>& warnings) { return decodeVorbis(path, warnings); };
    return std::make_shared<AudioClip>(name, static_cast<std::size_t>(frames), channels, static_cast<int>(info->rate), later);
}

}  // namespace

// The clip is named after the file without folder or extension. Whatever is not ".ogg" goes to the
// WAV reader, which logs what it cannot read.
AudioClipPtr SoundFile::read(const std::string& path) {
    const std::string name = std::filesystem::path(path).stem().string();
    if (extensionOf(path) == ".ogg") return readVorbis(path, name);
    return readWav(path, name);
}

}  // namespace platform
