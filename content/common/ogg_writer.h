#pragma once
// Writing music as Ogg Vorbis through libsndfile, with reproducible bytes: libsndfile picks the
// Ogg stream serial number from the clock, so every page is re-stamped with a serial derived from
// the caller's seed and its checksum recomputed.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace content {

// Encodes interleaved float `samples` (`channels` per frame, range -1..1) as Ogg Vorbis at the
// given VBR quality (0 = smallest .. 1 = best) and writes it to `path` (mkdir -p on the way).
// Throws std::runtime_error naming the path on any failure.
void writeOggVorbis(const std::filesystem::path& path, const std::vector<float>& samples, int channels,
                    int sampleRate, double quality, uint32_t serial);

// Rewrites the stream serial number of every page of an Ogg stream and recomputes the page
// checksums. Throws std::runtime_error when the bytes are not a well-formed sequence of pages.
void restampOggSerial(std::vector<unsigned char>& ogg, uint32_t serial);

// The Ogg page checksum (CRC-32, polynomial 0x04c11db7, no reflection, zero start).
uint32_t oggCrc(const unsigned char* data, size_t size);

}  // namespace content
