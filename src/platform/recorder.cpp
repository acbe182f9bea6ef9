/*
 * Records a session's input, frame times and HTTP replies to a file. Each event is appended
 * through out_ to buffer_, and seal() writes the buffer as one checksummed block after a set
 * number of frames, on request or at the close. While open, the recorder is the active one,
 * listens to the input and HTTP taps and keeps trace hashing on; close() undoes this.
 */
#include "platform/recorder.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/trace.h"

namespace platform {
namespace {
Recorder* current = nullptr;
}

Recorder* Recorder::active() { return current; }

// Returns null only when the file cannot be opened; a failed write of the header just sets
// failed_.
std::unique_ptr<Recorder> Recorder::start(const std::string& path, const RecordingHeader& header) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        logError("cannot write the recording " + path);
        return nullptr;
    }
    std::unique_ptr<Recorder> recorder(new Recorder(file, path));
    std::vector<std::uint8_t> payload;
    RecordWriter(payload).header(header);
    const std::string start = fileStart() + block(payload);
    recorder->failed_ = std::fwrite(start.data(), 1, start.size(), file) != start.size() || std::fflush(file) != 0;
    recorder->bytesWritten_ = static_cast<long>(start.size());
    // Goes into the buffer, so it reaches the file with the first sealed block.
    recorder->splash(Input::splashFinished());  // where the host's start-up splash stands
    return recorder;
}

Recorder::Recorder(std::FILE* file, std::string path) : file_(file), path_(std::move(path)), out_(buffer_) {
    current = this;
    buffer_.reserve(64 * 1024);
    setEdgeTap(this);
    Http::setTap(this);
    Trace::setHashing(true);
    // Taken once hashing is on, as the baseline: the first frame writes a hash only if the trace
    // has moved since.
    lastHash_ = foldHash(Trace::hash());
}

Recorder::~Recorder() { close(); }

// Returns the time as the recording holds it, which can differ from `seconds`: 0.01667834 is
// stored as 16678 microseconds and comes back as 0.016678.
double Recorder::frame(double seconds) {
    // Comes first, so a reply reported during this call is written ahead of the frame's own
    // record.
    Http::publishArrivals();
    // An exact match on purpose: this common step takes one byte and keeps its full precision,
    // where microseconds would round it to 16667.
    if (seconds == 1.0 / 60.0) {
        out_.byte(static_cast<std::uint8_t>(RecordKind::Frame60));
        return seconds;
    }
    // The clamp keeps the conversion to an unsigned number defined for negative times and caps a
    // frame at an hour.
    const double micros = std::round(std::clamp(seconds, 0.0, 3600.0) * 1e6);
    out_.byte(static_cast<std::uint8_t>(RecordKind::FrameMicros));
    out_.varint(static_cast<std::uint64_t>(micros));
    return micros / 1e6;
}

void Recorder::endFrame() {
    const std::uint32_t hash = foldHash(Trace::hash());
    // Frames that leave the trace hash unchanged write none, so a missing record means "as
    // before".
    if (hash != lastHash_) {
        out_.byte(static_cast<std::uint8_t>(RecordKind::TraceHash));
        out_.fixed32(hash);
        lastHash_ = hash;
    }
    ++frames_;
    if (++framesInBlock_ >= kFramesPerBlock || sealRequested_) seal();
    sealRequested_ = false;
}

// A block is the payload's length, its checksum and then the payload, both numbers with the lowest
// byte first: a length of 300 is stored as 2C 01 00 00. An empty buffer writes nothing.
void Recorder::seal() {
    framesInBlock_ = 0;
    if (!file_ || buffer_.empty()) return;
    std::uint8_t frame[8];
    const auto length = static_cast<std::uint32_t>(buffer_.size());
    const std::uint32_t checksum = blockChecksum(buffer_.data(), buffer_.size());
    for (int i = 0; i < 4; ++i) {
        frame[i] = static_cast<std::uint8_t>(length >> (8 * i));
        frame[4 + i] = static_cast<std::uint8_t>(checksum >> (8 * i));
    }
    const bool written = std::fwrite(frame, 1, 8, file_) == 8 &&
                         std::fwrite(buffer_.data(), 1, buffer_.size(), file_) == buffer_.size() &&
                         std::fflush(file_) == 0;
    if (!written && !failed_) logWarning("the recording could not be written in full (disk full?)");
    // Stays set once a write has failed, so the warning is not repeated for each later block.
    failed_ = failed_ || !written;
    if (written) bytesWritten_ += 8 + static_cast<long>(buffer_.size());
    // Emptied even after a failed write, so a full disk does not make the buffer grow without end.
    buffer_.clear();
}

void Recorder::close() {
    // Makes a second call harmless, as when the destructor follows an explicit close.
    if (!file_) return;
    // Must precede seal(), which carries it to the file with the last events.
    out_.byte(static_cast<std::uint8_t>(RecordKind::End));
    seal();
    std::fclose(file_);
    file_ = nullptr;
    // Leaves the tap alone if something else has taken it over since.
    if (edgeTap() == this) setEdgeTap(nullptr);
    Http::setTap(nullptr);
    Trace::setHashing(false);
    if (current == this) current = nullptr;
}

// The order and widths of these fields are the file format, so a reader must take them back in the
// same way.
void Recorder::pointer(PointerEventKind kind, int fingerId, Vec2 screen) {
    out_.byte(static_cast<std::uint8_t>(RecordKind::Pointer));
    out_.byte(static_cast<std::uint8_t>(kind));
    out_.signedVarint(fingerId);
    out_.f32(screen.x);
    out_.f32(screen.y);
}

void Recorder::key(Key key) {
    out_.byte(static_cast<std::uint8_t>(RecordKind::Key));
    out_.byte(static_cast<std::uint8_t>(key));
}

void Recorder::splash(bool finished) {
    out_.byte(static_cast<std::uint8_t>(RecordKind::Splash));
    out_.byte(finished ? 1 : 0);
}

void Recorder::pause(bool paused) {
    out_.byte(static_cast<std::uint8_t>(RecordKind::Pause));
    out_.byte(paused ? 1 : 0);
}

void Recorder::click(std::string_view buttonName) {
    out_.byte(static_cast<std::uint8_t>(RecordKind::Click));
    out_.text(buttonName);
}

void Recorder::standIn(std::string_view hook, std::string_view argument) {
    out_.byte(static_cast<std::uint8_t>(RecordKind::StandIn));
    out_.text(hook);
    out_.text(argument);
}

// Copies the whole result into the record, so the reply's content is kept as well as its place
// among the other events.
void Recorder::answered(long sequence, bool now, const HttpResult& result) {
    Record r;
    r.kind = RecordKind::HttpReply;
    r.sequence = sequence;
    r.flag = now;
    r.reply = result;
    out_.record(r);
}

}  // namespace platform
