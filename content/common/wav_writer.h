#pragma once
// Writing sound clips as 16-bit PCM WAV. The header is written by hand (not by libsndfile) so the
// bytes depend on the samples only: no chunk of the file carries a time stamp.
#include <filesystem>
#include <vector>

namespace content {

// Writes mono `samples` (nominal range -1..1, clamped) as 16-bit PCM at `sampleRate`, creating
// the folder on the way. Throws std::runtime_error naming the path on any failure.
void writeWav16(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate);

// The 16-bit value a sample is stored as: rounded to nearest, clamped to the 16-bit range.
short toPcm16(float sample);

}  // namespace content
