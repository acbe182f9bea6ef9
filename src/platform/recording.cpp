/*
 * Turns a run's recording into bytes and back. On the way in, readRecording checks the file's
 * start, then walks the blocks, testing each length and checksum before a ByteReader takes the
 * fields out of the payload. On the way out, RecordWriter appends fields to a vector the caller
 * owns and block() puts the length and checksum in front. Nothing in the bytes names a field, so
 * readRecord and readHeader must take fields in exactly the order and encoding that RecordWriter
 * gives them.
 */
#include "platform/recording.h"

#include <cstring>

namespace platform {
namespace {

constexpr char kMagic[4] = {'Q', 'R', 'E', 'C'};
constexpr std::size_t kMaxHeaderFiles = 256;

// Reads little-endian fields off a span of bytes; any read past the end sets `bad` and yields 0.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}
    bool bad() const { return bad_; }
    bool atEnd() const { return p_ >= end_; }
    std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }

    std::uint8_t byte() {
        if (p_ >= end_) return fail<std::uint8_t>();
        return *p_++;
    }
    std::uint64_t varint() {
        std::uint64_t v = 0;
        // Seven bits per byte, lowest first, with the top bit meaning more follows. Ten bytes are
        // the limit (shifts 0 to 63); a tenth byte that still asks for more counts as damage, so
        // the loop cannot run on.
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = byte();
            if (bad_) return 0;
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        return fail<std::uint64_t>();
    }
    std::int64_t signedVarint() {
        const std::uint64_t v = varint();
        // Undoes the zigzag of RecordWriter::signedVarint: 0, 1, 2, 3 become 0, -1, 1, -2. For 3,
        // the half is 1 and the low bit gives a mask of all ones, and 1 ^ -1 is -2.
        return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
    }
    std::uint32_t fixed32() {
        std::uint32_t v = 0;
        // A value cut midway keeps the bytes already taken, so callers go by bad() and not by the
        // number.
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(byte()) << (8 * i);
        return v;
    }
    float f32() {
        const std::uint32_t bits = fixed32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    std::string text() {
        const std::uint64_t n = varint();
        // The length is held against what is left before anything is allocated, so a damaged
        // length cannot ask for a huge string or read past the payload.
        if (bad_ || n > left()) return fail<std::string>();
        std::string s(reinterpret_cast<const char*>(p_), static_cast<std::size_t>(n));
        p_ += n;
        return s;
    }

private:
    template <class T>
    T fail() {
        // Jumping to the end makes every later read fail too, so callers may read several fields
        // in a row and ask bad() once at the end.
        bad_ = true;
        p_ = end_;
        return T{};
    }
    const std::uint8_t* p_;
    const std::uint8_t* end_;
    bool bad_ = false;
};

// False for an unknown kind, an enum byte out of range or a payload that ends too soon. The kind
// may be cast before it is checked because its underlying type is a byte and the switch's default
// refuses unknown values; the other enum bytes are compared before their cast.
bool readRecord(ByteReader& in, Record& r) {
    const std::uint8_t kind = in.byte();
    r = Record{};
    r.kind = static_cast<RecordKind>(kind);
    switch (r.kind) {
        case RecordKind::Frame60:
        case RecordKind::End: break;
        case RecordKind::FrameMicros: r.micros = static_cast<std::uint32_t>(in.varint()); break;
        case RecordKind::Pointer: {
            const std::uint8_t p = in.byte();
            if (p > static_cast<std::uint8_t>(PointerEventKind::Cancel)) return false;
            r.pointer = static_cast<PointerEventKind>(p);
            r.fingerId = static_cast<int>(in.signedVarint());
            r.position.x = in.f32();
            r.position.y = in.f32();
            break;
        }
        case RecordKind::Key: {
            const std::uint8_t key = in.byte();
            if (key >= kKeyCount) return false;
            r.key = static_cast<Key>(key);
            break;
        }
        case RecordKind::Splash:
        case RecordKind::Pause: r.flag = in.byte() != 0; break;
        case RecordKind::Click: r.text = in.text(); break;
        case RecordKind::StandIn:
            r.text = in.text();
            r.argument = in.text();
            break;
        case RecordKind::HttpReply: {
            r.sequence = static_cast<long>(in.varint());
            r.flag = in.byte() != 0;
            const std::uint8_t error = in.byte();
            if (error > static_cast<std::uint8_t>(HttpError::Cancelled)) return false;
            r.reply.error = static_cast<HttpError>(error);
            r.reply.status = static_cast<int>(in.signedVarint());
            r.reply.body = in.text();
            r.reply.reason = in.text();
            break;
        }
        case RecordKind::TraceHash: r.hash = in.fixed32(); break;
        default: return false;
    }
    return !in.bad();
}

bool readHeader(ByteReader& in, RecordingHeader& h) {
    h.gameVersion = in.text();
    h.contentHash = in.text();
    h.seed = in.varint();
    // The mask keeps the sizes within 0 to 65535, so the cast to int cannot turn negative. A
    // stored 65536 becomes 0 and is refused by the last line.
    h.width = static_cast<int>(in.varint() & 0xffff);
    h.height = static_cast<int>(in.varint() & 0xffff);
    h.headless = in.byte() != 0;
    const std::uint64_t settings = in.varint();
    // The count comes from the file and has no cap here; the bad() test ends the loop as soon as
    // the payload runs out, since each entry uses up at least two bytes.
    for (std::uint64_t i = 0; i < settings && !in.bad(); ++i) {
        std::string key = in.text();
        std::string value = in.text();
        h.settings.emplace_back(std::move(key), std::move(value));
    }
    const std::uint64_t files = in.varint();
    if (files > kMaxHeaderFiles) return false;
    for (std::uint64_t i = 0; i < files && !in.bad(); ++i) {
        RecordedFile f;
        f.path = in.text();
        f.contents = in.text();
        h.files.push_back(std::move(f));
    }
    // The payload must be used up exactly. A field added to the header is leftover data to a
    // reader that does not know it, and that reader refuses the file.
    return !in.bad() && in.atEnd() && h.width > 0 && h.height > 0;
}

}  // namespace

// Each byte is mixed in before the multiplication, which wraps at 32 bits, so the order of bytes
// matters. An empty payload gives the starting value.
std::uint32_t blockChecksum(const std::uint8_t* data, std::size_t size) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return h;
}

bool isFrame(const Record& r) { return r.kind == RecordKind::Frame60 || r.kind == RecordKind::FrameMicros; }

// Micros of 16667 give 0.016667, while Frame60 gives the double nearest 1/60. Any other kind also
// gives 1/60, so ask isFrame() first.
double frameSeconds(const Record& r) {
    return r.kind == RecordKind::FrameMicros ? static_cast<double>(r.micros) / 1e6 : 1.0 / 60.0;
}

ParsedRecording readRecording(std::string_view bytes) {
    ParsedRecording out;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // Five bytes are the magic and the format. The size is tested first so that memcmp never reads
    // beyond a shorter input.
    if (bytes.size() < 5 || std::memcmp(data, kMagic, 4) != 0) {
        out.error = "not a recording (no QREC start)";
        return out;
    }
    if (data[4] != kRecordingFormat) {
        out.error = "recording format " + std::to_string(data[4]) + ", this build reads format " +
                    std::to_string(kRecordingFormat);
        return out;
    }
    std::size_t at = 5;
    bool first = true;
    while (at < bytes.size()) {
        ByteReader frame(data + at, bytes.size() - at);
        const std::uint32_t length = frame.fixed32();
        const std::uint32_t checksum = frame.fixed32();
        // The order of the tests matters: the length means something only if all eight bytes were
        // there, and it must fit in what is left before the checksum runs over the payload.
        if (frame.bad() || length > kMaxRecordingBlock || length > frame.left() ||
            blockChecksum(data + at + 8, length) != checksum) {
            out.error = first ? "the header is damaged or cut" : "the recording is cut short or damaged";
            return out;
        }
        ByteReader in(data + at + 8, length);
        // Moved on before the payload is parsed, so that both the next turn and the test for bytes
        // after the end see the start of the next block.
        at += 8 + static_cast<std::size_t>(length);
        if (first) {
            if (!readHeader(in, out.header)) {
                out.error = "the header is damaged";
                return out;
            }
            out.readable = true;
            first = false;
            continue;
        }
        // Records and frames gather here first and join the result only once the whole block has
        // parsed, so a damaged record drops its entire block.
        std::vector<Record> blockRecords;
        long frames = 0;
        bool ended = false;
        while (!in.atEnd()) {
            Record r;
            // End must be the last record of its block; a record behind it counts as damage, and
            // then the End is dropped along with the block.
            if (!readRecord(in, r) || ended) {
                out.error = "a block of the recording holds a damaged record";
                return out;
            }
            if (isFrame(r)) ++frames;
            ended = r.kind == RecordKind::End;
            blockRecords.push_back(std::move(r));
        }
        for (auto& r : blockRecords) out.records.push_back(std::move(r));
        out.frames += frames;
        if (ended) {
            out.ended = true;
            // Here `ended` and `error` are both set: the records are complete, and the message is
            // only about the surplus.
            if (at != bytes.size()) out.error = "bytes after the end of the recording were ignored";
            return out;
        }
    }
    if (first) out.error = "the header is missing";
    else if (!out.ended) out.error = "the recording stops without its end (the run did not close it)";
    return out;
}

void RecordWriter::varint(std::uint64_t v) {
    while (v >= 0x80) {
        // The cast drops all but the low eight bits: 300 is written as 0xAC and then 2.
        byte(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    byte(static_cast<std::uint8_t>(v));
}

void RecordWriter::signedVarint(std::int64_t v) {
    // Zigzag keeps small negative numbers short: -2 becomes 3, one byte instead of ten. The left
    // shift is done unsigned, and the right shift spreads the sign over all bits.
    varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}

void RecordWriter::fixed32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) byte(static_cast<std::uint8_t>(v >> (8 * i)));
}

void RecordWriter::f32(float v) {
    std::uint32_t bits;
    // The bit pattern is copied, not the value converted, so a position comes back exactly as it
    // was.
    std::memcpy(&bits, &v, sizeof bits);
    fixed32(bits);
}

void RecordWriter::text(std::string_view s) {
    varint(s.size());
    out_.insert(out_.end(), s.begin(), s.end());
}

// The mirror of readRecord: a field added, moved or encoded differently here needs the same change
// there, and files already written would no longer read correctly.
void RecordWriter::record(const Record& r) {
    byte(static_cast<std::uint8_t>(r.kind));
    switch (r.kind) {
        case RecordKind::Frame60:
        case RecordKind::End: break;
        case RecordKind::FrameMicros: varint(r.micros); break;
        case RecordKind::Pointer:
            byte(static_cast<std::uint8_t>(r.pointer));
            signedVarint(r.fingerId);
            f32(r.position.x);
            f32(r.position.y);
            break;
        case RecordKind::Key: byte(static_cast<std::uint8_t>(r.key)); break;
        case RecordKind::Splash:
        case RecordKind::Pause: byte(r.flag ? 1 : 0); break;
        case RecordKind::Click: text(r.text); break;
        case RecordKind::StandIn:
            text(r.text);
            text(r.argument);
            break;
        case RecordKind::HttpReply:
            varint(static_cast<std::uint64_t>(r.sequence));
            byte(r.flag ? 1 : 0);
            byte(static_cast<std::uint8_t>(r.reply.error));
            signedVarint(r.reply.status);
            text(r.reply.body);
            text(r.reply.reason);
            break;
        case RecordKind::TraceHash: fixed32(r.hash); break;
    }
}

void RecordWriter::header(const RecordingHeader& h) {
    text(h.gameVersion);
    text(h.contentHash);
    varint(h.seed);
    varint(static_cast<std::uint64_t>(h.width));
    varint(static_cast<std::uint64_t>(h.height));
    byte(h.headless ? 1 : 0);
    varint(h.settings.size());
    for (const auto& [key, value] : h.settings) {
        text(key);
        text(value);
    }
    varint(h.files.size());
    for (const auto& f : h.files) {
        text(f.path);
        text(f.contents);
    }
}

std::string fileStart() { return std::string(kMagic, 4) + static_cast<char>(kRecordingFormat); }

// The size limit is the caller's to keep: readRecording refuses a payload above
// kMaxRecordingBlock.
std::string block(const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> frame;
    RecordWriter w(frame);
    w.fixed32(static_cast<std::uint32_t>(payload.size()));
    w.fixed32(blockChecksum(payload.data(), payload.size()));
    std::string out(frame.begin(), frame.end());
    out.append(payload.begin(), payload.end());
    return out;
}

// Only the header and the records are written. The frame count and `ended` are worked out again on
// reading, so the result counts as ended only if the records include an End.
std::string encodeRecording(const ParsedRecording& recording) {
    std::vector<std::uint8_t> header, records;
    RecordWriter(header).header(recording.header);
    RecordWriter w(records);
    for (const auto& r : recording.records) w.record(r);
    return fileStart() + block(header) + block(records);
}

}  // namespace platform
