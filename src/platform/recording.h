// The recording file: everything from outside that entered one run, so the run can be played
// again headless. "QREC", a format byte, then blocks; each block is its payload's length and
// checksum (both 4 bytes, little-endian) and the payload. The first block is the header; the
// others hold records, a second of frames each, so a run that is killed keeps all its whole blocks.
//
// Per frame the records come in the order the run met them: what the host and driver delivered
// before the frame (pointer, key, splash, pause, click, stand-in commands, network replies that
// arrived), then the frame with its real length, then what happened inside it (replies answered
// at once) and, when the trace changed, the trace's hash at the frame's end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/edge_tap.h"
#include "platform/http.h"

namespace platform {

constexpr std::uint8_t kRecordingFormat = 1;
constexpr std::size_t kMaxRecordingBlock = 16u << 20;

enum class RecordKind : std::uint8_t {
    Frame60 = 1,      // a frame of exactly 1/60 s (headless)
    FrameMicros = 2,  // a frame of `micros` microseconds
    Pointer = 3,
    Key = 4,
    Splash = 5,
    Pause = 6,
    Click = 7,
    StandIn = 8,
    HttpReply = 9,
    TraceHash = 10,
    End = 11,
};

struct RecordedFile {
    std::string path;  // relative to the data folder
    std::string contents;
};

struct RecordingHeader {
    std::string gameVersion;
    std::string contentHash;
    std::uint64_t seed = 0;
    int width = 1080, height = 1920;
    bool headless = true;
    std::vector<std::pair<std::string, std::string>> settings;
    std::vector<RecordedFile> files;  // the data folder at the start
};

struct Record {
    RecordKind kind = RecordKind::End;
    std::uint32_t micros = 0;                        // FrameMicros
    PointerEventKind pointer = PointerEventKind::Down;  // Pointer
    Key key = Key::Escape;                              // Key (files from before the other keys hold Escape)
    int fingerId = 0;
    Vec2 position{};
    bool flag = false;  // Splash: finished; Pause: paused; HttpReply: answered inside get()
    std::string text, argument;  // Click: the button; StandIn: hook and argument
    long sequence = 0;           // HttpReply
    HttpResult reply;
    std::uint32_t hash = 0;  // TraceHash
};

struct ParsedRecording {
    bool readable = false;  // the file's start and header are whole
    std::string error;      // why not, or why the records stop early
    RecordingHeader header;
    std::vector<Record> records;
    bool ended = false;  // the run closed the file cleanly
    long frames = 0;
};

// Reads a recording from its bytes, whatever they hold: a damaged or cut block ends the records
// there (with `error` saying so); a bad start or header leaves `readable` false.
ParsedRecording readRecording(std::string_view bytes);

// Seconds of a frame record, as the recorded run fed them to the engine.
double frameSeconds(const Record& frame);
bool isFrame(const Record& record);

// Building the bytes: the recorder writes with these, and tools re-encode a parsed recording.
class RecordWriter {
public:
    explicit RecordWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void byte(std::uint8_t b) { out_.push_back(b); }
    void varint(std::uint64_t v);
    void signedVarint(std::int64_t v);
    void fixed32(std::uint32_t v);
    void f32(float v);
    void text(std::string_view s);
    void record(const Record& r);
    void header(const RecordingHeader& h);

private:
    std::vector<std::uint8_t>& out_;
};

std::uint32_t blockChecksum(const std::uint8_t* data, std::size_t size);
// The file's start: magic and format.
std::string fileStart();
// One block around `payload`.
std::string block(const std::vector<std::uint8_t>& payload);
// A whole recording from its parts (all records in one block after the header).
std::string encodeRecording(const ParsedRecording& recording);

}  // namespace platform
