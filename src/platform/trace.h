// The event trace: one JSON object a line, {"f":FRAME,"e":"EVENT",...fields}, in emission order.
// Written to a file when the driver asks for one, and kept in memory for tests.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

class Trace {
public:
    using Fields = nlohmann::ordered_json;

    // Emits an event stamped with the current frame number. Fields must be a JSON object (or null).
    static void event(const std::string& name, const Fields& fields = Fields::object());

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
};

}  // namespace platform
