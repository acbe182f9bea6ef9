/*
 * Decodes a sound file block by block into interleaved 16-bit samples, keeping its own count of
 * the position. `open` checks the header before handing out a stream; `read` splits a request into
 * blocks, and `readBlock` converts each one, through a scratch buffer when the samples are floats
 * or have more than two channels. A block that ends before the header's length marks the stream
 * damaged, and reads then give nothing until a `seek` succeeds.
 */
#include "platform/openal/sndfile_stream.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/log.h"

namespace platform {
namespace {

// Bounds the scratch buffers, whatever length a caller asks for.
constexpr std::size_t kBlockFrames = 4096;

SNDFILE* handle(void* file) { return static_cast<SNDFILE*>(file); }

// Formats whose samples are floats: read as such and held at full scale, so a peak past it
// cannot wrap round.
bool decodesToFloats(int format) {
    const int subtype = format & SF_FORMAT_SUBMASK;
    return subtype == SF_FORMAT_FLOAT || subtype == SF_FORMAT_DOUBLE || subtype == SF_FORMAT_VORBIS ||
           subtype == SF_FORMAT_OPUS;
}

std::int16_t toPcm(float value) {
    // Written as a negated test so that NaN, which fails every comparison, lands here too. 1.2
    // becomes 32767 and -1.5 becomes -32768, while 0.5 goes on to the line below and gives 16384.
    if (!(std::abs(value) <= 1.0f)) return value > 0 ? 32767 : value < 0 ? -32768 : 0;  // NaN is silence
    return static_cast<std::int16_t>(std::clamp(std::lrint(value * 32767.0f), -32768L, 32767L));
}

}  // namespace

// The stream owns the file from `sf_open` on, so each early return closes it through the
// destructor.
std::unique_ptr<SndfileStream> SndfileStream::open(const std::string& path, std::string& problem) {
    std::unique_ptr<SndfileStream> stream(new SndfileStream());
    stream->path_ = path;
    SF_INFO info{};
    stream->file_ = sf_open(path.c_str(), SFM_READ, &info);
    if (!stream->file_) {
        problem = "cannot read the sound " + path + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
        problem = "cannot read the sound " + path + ": no audio in it";
        return nullptr;
    }
    // A damaged Ogg file can claim any length (its last page's position): more than a thousand
    // frames a byte is no sound.
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    // The division drops the remainder: for a file of 1000 bytes, 1025023 frames still pass and
    // 1025024 are refused. If the size cannot be read, the check is skipped.
    if (!error && static_cast<std::uintmax_t>(info.frames / 1024) > bytes) {
        problem = "cannot read the sound " + path + ": it is damaged (its length is unreadable)";
        return nullptr;
    }
    stream->fileChannels_ = info.channels;
    stream->frequency_ = info.samplerate;
    stream->frames_ = static_cast<std::size_t>(info.frames);
    // Judged by the container, not by the codec inside it.
    stream->compressed_ = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG;
    stream->asFloats_ = decodesToFloats(info.format);
    return stream;
}

SndfileStream::~SndfileStream() {
    if (file_) sf_close(handle(file_));
}

// Returns the frames really decoded, which may be fewer than asked; the rest of `out` is left
// untouched.
std::size_t SndfileStream::read(std::int16_t* out, std::size_t frames) {
    std::size_t done = 0;
    while (done < frames && !damaged_) {
        const std::size_t want = std::min(frames - done, kBlockFrames);
        const std::size_t got = readBlock(out + done * static_cast<std::size_t>(channels()), want);
        done += got;
        position_ += got;
        // A short block is normal at the end of the sound. If the header says 10000 frames and the
        // data stops at 9000, the third block brings 808 of 1808, and the position shows the loss.
        if (got < want) {
            if (position_ < frames_) {
                damaged_ = true;
                logWarningOnce("the sound " + path_ + " is damaged: it falls silent " +
                               std::to_string(static_cast<double>(position_) / frequency_) + " s in");
            }
            break;
        }
    }
    return done;
}

// One block as 16-bit samples of channels() each.
std::size_t SndfileStream::readBlock(std::int16_t* out, std::size_t frames) {
    const auto fileChannels = static_cast<std::size_t>(fileChannels_);
    const auto want = static_cast<sf_count_t>(frames);
    sf_count_t got = 0;
    // At most two integer channels need no mixing, so libsndfile writes straight into `out`. A
    // negative count is taken as nothing read.
    if (!asFloats_ && fileChannels <= 2) return static_cast<std::size_t>(std::max<sf_count_t>(sf_readf_short(handle(file_), out, want), 0));
    if (asFloats_) {
        floats_.resize(frames * fileChannels);
        got = std::max<sf_count_t>(sf_readf_float(handle(file_), floats_.data(), want), 0);
    } else {
        shorts_.resize(frames * fileChannels);
        got = std::max<sf_count_t>(sf_readf_short(handle(file_), shorts_.data(), want), 0);
    }
    const auto n = static_cast<std::size_t>(got);
    const std::size_t outChannels = static_cast<std::size_t>(channels());
    for (std::size_t f = 0; f < n; ++f) {
        // Only float files get here with equal channel counts, since integer ones have already
        // returned, so `floats_` is the buffer that was filled.
        if (outChannels == fileChannels) {
            for (std::size_t c = 0; c < fileChannels; ++c) out[f * outChannels + c] = toPcm(floats_[f * fileChannels + c]);
            continue;
        }
        // More than two channels: their mean, as one.
        double sum = 0;
        // The mean is taken before the limit is applied, so one loud channel need not clip: 1.5, 0
        // and 0 average to 0.5. Integer samples of 100, 200 and 400 give 233.
        for (std::size_t c = 0; c < fileChannels; ++c)
            sum += asFloats_ ? floats_[f * fileChannels + c] : shorts_[f * fileChannels + c] / 32768.0;
        out[f] = asFloats_ ? toPcm(static_cast<float>(sum / static_cast<double>(fileChannels)))
                           : static_cast<std::int16_t>(std::lrint(sum / static_cast<double>(fileChannels) * 32768.0));
    }
    return n;
}

// Seeking to exactly `frames_` is allowed and leaves nothing to read. On failure the position and
// the damaged mark stay as they were.
bool SndfileStream::seek(std::size_t frame) {
    if (frame > frames_) return false;
    if (sf_seek(handle(file_), static_cast<sf_count_t>(frame), SEEK_SET) < 0) return false;
    position_ = frame;
    damaged_ = false;
    return true;
}

}  // namespace platform
