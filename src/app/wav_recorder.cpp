/*
 * Writes the game's audio mix to a 16-bit stereo WAV file. start() opens the file, puts down a
 * header with a data size of 0 and taps the mixer; each block the tap delivers is converted and
 * appended by write(), which also counts the bytes. finish() unhooks the tap and rewrites the
 * header with the final rate and size, so it has to run for the file to describe its samples.
 */
#include "app/wav_recorder.h"

#include <algorithm>
#include <cmath>

#include "platform/audio.h"
#include "platform/log.h"

namespace app {
namespace {

constexpr int kChannels = 2;

// Lowest byte first, as WAV requires: 44100 is 0xAC44 and goes out in four bytes as 44 ac 00 00.
void put(std::ostream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

bool WavRecorder::start(const std::string& path) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) {
        platform::logError("cannot write the audio file " + path);
        return false;
    }
    path_ = path;
    writeHeader(out_, frequency_, 0);  // sizes filled in by finish()
    platform::Audio::setMixTap([this](const float* samples, int frames, int frequency) { write(samples, frames, frequency); });
    return true;
}

void WavRecorder::write(const float* samples, int frames, int frequency) {
    frequency_ = frequency;
    block_.resize(static_cast<std::size_t>(frames) * kChannels);
    for (std::size_t i = 0; i < block_.size(); ++i) block_[i] = toPcm(samples[i]);
    out_.write(reinterpret_cast<const char*>(block_.data()), static_cast<std::streamsize>(block_.size() * 2));
    dataBytes_ += static_cast<std::uint32_t>(block_.size() * 2);
}

std::int16_t WavRecorder::toPcm(float sample) {
    // Clamped first, because a sample beyond full scale would not fit 16 bits. 1.0 becomes 32767
    // and -1.0 becomes -32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767));
}

void WavRecorder::writeHeader(std::ostream& out, int frequency, std::uint32_t dataBytes) {
    out.write("RIFF", 4);
    // The header is 44 bytes long, and this size leaves out the first 8: 44 - 8 = 36.
    put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(out, 16, 4);
    put(out, 1, 2);  // PCM
    put(out, kChannels, 2);
    put(out, static_cast<std::uint32_t>(frequency), 4);
    put(out, static_cast<std::uint32_t>(frequency * kChannels * 2), 4);
    put(out, kChannels * 2, 2);
    put(out, 16, 2);
    out.write("data", 4);
    put(out, dataBytes, 4);
}

void WavRecorder::finish() {
    if (!out_.is_open()) return;
    // The tap calls back into this object, so it goes before the file is rewound and closed. A
    // second finish() returns above.
    platform::Audio::setMixTap({});
    out_.seekp(0);
    writeHeader(out_, frequency_, dataBytes_);
    out_.close();
    if (!out_) platform::logError("cannot complete the audio file " + path_);
}

}  // namespace app
