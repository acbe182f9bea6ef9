#include "platform/trace.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace platform {
namespace {

struct TraceState {
    std::unique_ptr<std::ofstream> file;
    bool recording = false;
    std::vector<nlohmann::ordered_json> record;
    long frame = 0;
    bool writing = false;  // an event raised while writing one (a log line) must not recurse
};

TraceState& state() {
    static TraceState s;
    return s;
}

}  // namespace

void Trace::event(const std::string& name, const Fields& fields) {
    auto& s = state();
    if ((!s.file && !s.recording) || s.writing) return;
    s.writing = true;
    nlohmann::ordered_json line = {{"f", s.frame}, {"e", name}};
    if (fields.is_object()) {
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    }
    if (s.file) *s.file << line.dump() << '\n';
    if (s.recording) s.record.push_back(std::move(line));
    s.writing = false;
}

bool Trace::openFile(const std::string& path) {
    auto& s = state();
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
const std::vector<nlohmann::ordered_json>& Trace::recorded() { return state().record; }
void Trace::clearRecorded() { state().record.clear(); }

std::vector<nlohmann::ordered_json> Trace::recorded(const std::string& name) {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& e : state().record)
        if (e["e"] == name) out.push_back(e);
    return out;
}

void Trace::setFrame(long frame) { state().frame = frame; }

}  // namespace platform
