/*
 * Writes prefixed lines to stderr and passes warnings and errors on to the trace, which the quiet
 * flag does not stop.
 */
#include "platform/log.h"

#include <cstdio>
#include <mutex>
#include <unordered_set>

#include "platform/trace.h"

namespace platform {
namespace {

bool quiet = false;
std::mutex onceMutex;

void write(const char* level, const std::string& text) {
    if (quiet) return;
    std::fprintf(stderr, "%s%s\n", level, text.c_str());
}

}  // namespace

void log(const std::string& text) { write("", text); }

void logWarning(const std::string& text) {
    write("warning: ", text);
    Trace::event("warning", {{"text", text}});
}

void logError(const std::string& text) {
    write("error: ", text);
    Trace::event("error", {{"text", text}});
}

void logWarningOnce(const std::string& text) {
    static std::unordered_set<std::string> seen;
    {
        // Guards only the set and is released before logging. insert() reports false for a text
        // already held, so repeats end here.
        std::lock_guard lock(onceMutex);
        if (!seen.insert(text).second) return;
    }
    logWarning(text);
}

void setLogQuiet(bool q) { quiet = q; }

}  // namespace platform
