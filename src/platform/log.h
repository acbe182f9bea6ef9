// The engine's log: plain, warning and error lines on stderr; warnings and errors also go to the
// trace so scenario tests can see them.
#pragma once

#include <string>

namespace platform {

void log(const std::string& text);
void logWarning(const std::string& text);
void logError(const std::string& text);

// Logs a warning only the first time this exact text is seen (missing resources and the like).
void logWarningOnce(const std::string& text);

// Silences stderr output (the trace still records); tests and benchmarks use it to keep output clean.
void setLogQuiet(bool quiet);

}  // namespace platform
