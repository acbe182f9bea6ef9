/*
 * Builds a whole mono WAV in memory, a 44-byte header and then the samples, and writes it in one
 * go. Numbers pass through putLe, so the bytes are little-endian on any machine.
 */
#include "common/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "common/png_writer.h"

namespace content {

namespace {

void putLe(std::vector<unsigned char>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xff));
}

// Copies exactly four characters, without the terminator.
void putTag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

short toPcm16(float sample) {
    // Clamping before scaling keeps the cast within range. The scale is symmetric, so -1 gives
    // -32767, and 0.5 gives 16383.5, which rounds to 16384.
    float scaled = std::round(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
    return static_cast<short>(scaled);
}

void writeWav16(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<unsigned char> bytes;
    bytes.reserve(44 + dataBytes);
    putTag(bytes, "RIFF");
    // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36; 1000 samples give 2036.
    putLe(bytes, 36 + dataBytes, 4);
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    putLe(bytes, 16, 4);                                    // fmt chunk size
    putLe(bytes, 1, 2);                                     // PCM
    putLe(bytes, 1, 2);                                     // mono
    putLe(bytes, static_cast<uint32_t>(sampleRate), 4);
    putLe(bytes, static_cast<uint32_t>(sampleRate) * 2, 4); // bytes per second
    putLe(bytes, 2, 2);                                     // block align
    putLe(bytes, 16, 2);                                    // bits per sample
    putTag(bytes, "data");
    putLe(bytes, dataBytes, 4);
    // Going through uint16_t keeps the two's complement bits, so -1 is stored as FF FF.
    for (float s : samples) putLe(bytes, static_cast<uint16_t>(toPcm16(s)), 2);

    makeFolders(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace content
