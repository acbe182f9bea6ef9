/*
 * Turns events into JSON lines and passes each to whichever outputs are on: a file, a running hash
 * and an in-memory record. Both event overloads go through emit, which stamps the frame and name,
 * lets the caller add its fields, then feeds the outputs. All of it works on one shared TraceState
 * without locking, so calls must not overlap between threads.
 */
#include "platform/trace.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>

namespace platform {
namespace {

constexpr std::uint64_t kHashStart = 14695981039346656037ull;  // FNV-1a

// The newline is mixed in after the text so that line boundaries count: "ab" then "c" hashes
// differently from "a" then "bc".
std::uint64_t hashText(std::uint64_t h, const std::string& text) {
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return (h ^ '\n') * 1099511628211ull;
}

struct TraceState {
    std::unique_ptr<std::ofstream> file;
    bool recording = false;
    std::vector<nlohmann::ordered_json> record;
    long frame = 0;
    bool writing = false;  // an event raised while writing one (a log line) must not recurse
    bool hashing = false;
    std::uint64_t hash = kHashStart;
};

TraceState& state() {
    static TraceState s;
    return s;
}

}  // namespace

nlohmann::ordered_json TraceValue::toJson() const {
    switch (kind_) {
        case Kind::Bool: return bool_;
        case Kind::Signed: return signed_;
        case Kind::Unsigned: return unsigned_;
        case Kind::Real: return real_;
        case Kind::Text: return std::string(text_);
    }
    return nullptr;
}

namespace {

// Writes one line; `addFields` puts the event's fields after the frame and the name.
template <typename AddFields>
void emit(std::string_view name, AddFields addFields) {
    auto& s = state();
    // An event raised while another is being written is dropped, not queued.
    if (!Trace::enabled() || s.writing) return;
    s.writing = true;
    nlohmann::ordered_json line = {{"f", s.frame}, {"e", std::string(name)}};
    addFields(line);
    if (s.file || s.hashing) {
        // File and hash use the same dumped text, so the hash covers exactly the bytes of each
        // line in the file.
        const std::string text = line.dump();
        if (s.file) *s.file << text << '\n';
        if (s.hashing) s.hash = hashText(s.hash, text);
    }
    // Comes last because the move empties the line, which the dump above still needs.
    if (s.recording) s.record.push_back(std::move(line));
    s.writing = false;
}

}  // namespace

bool Trace::enabled() {
    const auto& s = state();
    return s.file || s.recording || s.hashing;
}

void Trace::event(std::string_view name, std::initializer_list<TraceField> fields) {
    emit(name, [&](nlohmann::ordered_json& line) {
        // Assigning by key means a field called "f" or "e" would replace the stamp instead of
        // adding a second entry.
        for (const auto& [key, value] : fields) line[std::string(key)] = value.toJson();
    });
}

void Trace::event(std::string_view name, const Fields& fields) {
    emit(name, [&](nlohmann::ordered_json& line) {
        // With null fields the event is still written, carrying only its frame and name.
        if (!fields.is_object()) return;
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    });
}

bool Trace::openFile(const std::string& path) {
    auto& s = state();
    // The old file is closed first, so a failed open leaves no trace file rather than the previous
    // one.
    close();
    if (path.empty()) return true;
    auto file = std::make_unique<std::ofstream>(path, std::ios::trunc);
    if (!*file) {
        std::fprintf(stderr, "error: cannot write the trace file %s\n", path.c_str());
        return false;
    }
    s.file = std::move(file);
    return true;
}

void Trace::close() {
    auto& s = state();
    if (s.file) s.file->flush();
    s.file.reset();
}

void Trace::setRecording(bool on) { state().recording = on; }
// This refers to the live record: later events and clearRecorded() change what the caller sees.
// The overload taking a name returns copies.
const std::vector<nlohmann::ordered_json>& Trace::recorded() { return state().record; }
void Trace::clearRecorded() { state().record.clear(); }

std::vector<nlohmann::ordered_json> Trace::recorded(const std::string& name) {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& e : state().record)
        if (e["e"] == name) out.push_back(e);
    return out;
}

void Trace::setFrame(long frame) { state().frame = frame; }

void Trace::setHashing(bool on) {
    state().hashing = on;
    // The hash restarts on switching off as well, so hash() has to be read before
    // setHashing(false).
    state().hash = kHashStart;
}
std::uint64_t Trace::hash() { return state().hash; }

}  // namespace platform
