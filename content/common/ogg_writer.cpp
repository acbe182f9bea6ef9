/*
 * Encodes float samples to Ogg Vorbis in memory, patches the pages there, then writes the finished
 * bytes to disk in one go. libsndfile reaches the buffer through five callbacks that share one
 * MemoryFile, passed as the user pointer. The stream is complete only after sf_close, so the
 * re-stamping has to follow it. A failed encoding throws before the output path is touched.
 */
#include "common/ogg_writer.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

#include "common/png_writer.h"

namespace content {

namespace {

// A growable in-memory file for libsndfile's virtual I/O, so the stream can be re-stamped before
// anything reaches the disk.
struct MemoryFile {
    // The position may lie past the end after a seek: a read there returns 0, and a write fills
    // the gap with zeros.
    std::vector<unsigned char> bytes;
    sf_count_t position = 0;
};

sf_count_t memoryLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }

// Any whence other than SEEK_CUR and SEEK_END counts from the start, and a target before the start
// becomes 0.
sf_count_t memorySeek(sf_count_t offset, int whence, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_CUR ? file->position
                      : whence == SEEK_END ? static_cast<sf_count_t>(file->bytes.size())
                                           : 0;
    file->position = std::max<sf_count_t>(0, base + offset);
    return file->position;
}

sf_count_t memoryRead(void* data, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    sf_count_t available = static_cast<sf_count_t>(file->bytes.size()) - file->position;
    // With 10 bytes stored and the position at 8, a request for 5 bytes copies 2.
    sf_count_t n = std::clamp<sf_count_t>(count, 0, std::max<sf_count_t>(available, 0));
    if (n > 0) std::memcpy(data, file->bytes.data() + file->position, static_cast<size_t>(n));
    file->position += n;
    return n;
}

sf_count_t memoryWrite(const void* data, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    size_t end = static_cast<size_t>(file->position + count);
    // Grows only when the write passes the end, so going back to overwrite earlier bytes keeps
    // what follows them.
    if (end > file->bytes.size()) file->bytes.resize(end);
    std::memcpy(file->bytes.data() + file->position, data, static_cast<size_t>(count));
    file->position += count;
    return count;
}

sf_count_t memoryTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

// Each entry is what one byte leaves in the register after eight shifts, which lets oggCrc work
// byte by byte. Entry 1 starts as 0x01000000, reaches the top bit after seven shifts and ends as
// 0x04c11db7.
std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
        table[i] = r;
    }
    return table;
}

// Lowest byte first on any machine: 0x01020304 is stored as 04 03 02 01.
void putLe32(unsigned char* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xff);
}

}  // namespace

uint32_t oggCrc(const unsigned char* data, size_t size) {
    static const std::array<uint32_t, 256> table = makeCrcTable();
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xff];
    return crc;
}

// Works in place, page by page, so when a bad page throws, the pages before it have already been
// changed.
void restampOggSerial(std::vector<unsigned char>& ogg, uint32_t serial) {
    constexpr size_t kHeaderSize = 27;
    size_t at = 0;
    while (at < ogg.size()) {
        // The size test comes first so that the comparison and the header reads stay inside the
        // buffer.
        if (ogg.size() - at < kHeaderSize || std::memcmp(&ogg[at], "OggS", 4) != 0)
            throw std::runtime_error("malformed Ogg page at byte " + std::to_string(at));
        size_t segments = ogg[at + 26];
        if (ogg.size() - at < kHeaderSize + segments)
            throw std::runtime_error("truncated Ogg page at byte " + std::to_string(at));
        size_t body = 0;
        // The segment table holds one length byte per segment: 255, 255 and 10 give a body of 520
        // and a page of 27 + 3 + 520 = 550 bytes.
        for (size_t s = 0; s < segments; ++s) body += ogg[at + kHeaderSize + s];
        size_t pageSize = kHeaderSize + segments + body;
        if (ogg.size() - at < pageSize) throw std::runtime_error("truncated Ogg page at byte " + std::to_string(at));
        putLe32(&ogg[at + 14], serial);
        // The checksum covers the whole page with its own field set to zero, so the serial goes in
        // first, then the zeros, then the result.
        putLe32(&ogg[at + 22], 0);
        putLe32(&ogg[at + 22], oggCrc(&ogg[at], pageSize));
        at += pageSize;
    }
}

void writeOggVorbis(const std::filesystem::path& path, const std::vector<float>& samples, int channels,
                    int sampleRate, double quality, uint32_t serial) {
    const std::string name = path.string();
    // Testing the channel count first keeps the remainder from dividing by zero. Five samples in
    // two channels are refused.
    if (channels <= 0 || samples.size() % static_cast<size_t>(channels) != 0)
        throw std::runtime_error("cannot write " + name + ": sample count does not fit the channel count");

    MemoryFile memory;
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
    if (!sf) throw std::runtime_error("cannot encode " + name + ": " + sf_strerror(nullptr));
    double q = std::clamp(quality, 0.0, 1.0);
    sf_command(sf, SFC_SET_VBR_ENCODING_QUALITY, &q, sizeof(q));
    const sf_count_t frames = static_cast<sf_count_t>(samples.size() / static_cast<size_t>(channels));
    // Small blocks: the encoder shifts its whole pending buffer after every Vorbis block, so one
    // huge write would cost time quadratic in the length.
    constexpr sf_count_t kBlockFrames = 4096;
    sf_count_t written = 0;
    // Counts are in frames while the pointer moves in samples, hence the factor of channels. 10000
    // frames go out as 4096, 4096 and 1808; a short write ends the loop and is caught below by
    // comparing the totals.
    while (written < frames) {
        sf_count_t block = std::min(kBlockFrames, frames - written);
        sf_count_t done = sf_writef_float(sf, samples.data() + written * channels, block);
        if (done != block) break;
        written += done;
    }
    // Fetched before closing, because the handle is gone afterwards.
    std::string error = sf_strerror(sf);
    if (sf_close(sf) != 0 || written != frames) throw std::runtime_error("cannot encode " + name + ": " + error);

    restampOggSerial(memory.bytes, serial);
    makeFolders(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(memory.bytes.data()), static_cast<std::streamsize>(memory.bytes.size()));
    file.close();
    if (!file) throw std::runtime_error("cannot write " + name);
}

}  // namespace content
