// The event trace: one JSON object a line, {"f":FRAME,"e":"EVENT",...fields}, in emission order.
// Written to a file when the driver asks for one, and kept in memory for tests.
//
//   Trace::event("basket", {{"points", 2}, {"score", score}, {"multi", multi}});
//
// Fields written as above are plain values on the stack: with neither a file nor the in-memory
// record open, an event costs a test and asks the heap for nothing.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One field's value: a number, a flag or a text (viewed, not copied).
class TraceValue {
public:
    TraceValue(bool value) : kind_(Kind::Bool), bool_(value) {}
    template <std::integral T>
    TraceValue(T value)
        : kind_(std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned),
          signed_(static_cast<std::int64_t>(value)),
          unsigned_(static_cast<std::uint64_t>(value)) {}
    template <std::floating_point T>
    TraceValue(T value) : kind_(Kind::Real), real_(static_cast<double>(value)) {}
    TraceValue(const char* text) : kind_(Kind::Text), text_(text) {}
    TraceValue(std::string_view text) : kind_(Kind::Text), text_(text) {}
    TraceValue(const std::string& text) : kind_(Kind::Text), text_(text) {}

    nlohmann::ordered_json toJson() const;

private:
    enum class Kind { Bool, Signed, Unsigned, Real, Text };
    Kind kind_;
    bool bool_ = false;
    std::int64_t signed_ = 0;
    std::uint64_t unsigned_ = 0;
    double real_ = 0;
    std::string_view text_;
};

using TraceField = std::pair<std::string_view, TraceValue>;

class Trace {
public:
    using Fields = nlohmann::ordered_json;

    // Emits an event stamped with the current frame number.
    static void event(std::string_view name, std::initializer_list<TraceField> fields = {});
    // The same with fields already made as JSON (must be an object, or null).
    static void event(std::string_view name, const Fields& fields);

    // A file or the in-memory record is open: events are written somewhere.
    static bool enabled();

    // Output file; empty closes it. Returns false (and logs) when the file cannot be opened.
    static bool openFile(const std::string& path);
    static void close();

    // In-memory record, off by default so long runs don't grow without bound.
    static void setRecording(bool on);
    static const std::vector<nlohmann::ordered_json>& recorded();
    static void clearRecorded();

    // Events with this name, from the in-memory record.
    static std::vector<nlohmann::ordered_json> recorded(const std::string& name);

    static void setFrame(long frame);

    // A running hash of every line the trace would write, on or off, for checking a replay
    // against its recording; starting it starts the hash afresh.
    static void setHashing(bool on);
    static std::uint64_t hash();
};

}  // namespace platform
