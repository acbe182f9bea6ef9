/*
 * Turns the argument list into an Options, or into an error text with no options. parseOptions
 * walks the arguments once, left to right, and looks each one up in two tables: a flag sets a
 * bool, while a valued option hands the argument after it to a setter that parses and checks it.
 * Both tables write straight into one local Options, which is copied out at the end. The first
 * argument that fails ends the parse, so the caller gets no half-filled result.
 */
#include "app/options.h"

#include <charconv>
#include <functional>
#include <map>

namespace app {
namespace {

// The whole text has to be the number: from_chars stops at the first character it cannot use, so
// "12a" leaves ptr short of end and is refused. Empty text, leading spaces and a plus sign fail
// too, as does a value too large for T.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

// "1080x1920" splits at the first x into 1080 and 1920. A second x stays in the height's text and
// makes that number fail.
bool parseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= 8192 && h <= 8192;
}

// "120:out.png" gives frame 120 and file out.png. Only the first colon divides, so the file name
// may hold more of them; "120:" has no name and is refused.
bool parseCapture(const std::string& text, Capture& c) {
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon + 1 >= text.size()) return false;
    return parseNumber(text.substr(0, colon), c.frame) && c.frame >= 0 && ((c.file = text.substr(colon + 1)), true);
}

}  // namespace

std::string usage() {
    return "usage: quillmoor [--headless] [--seed N] [--frames N] [--script FILE] [--trace FILE]\n"
           "                 [--dump-state FILE] [--capture FRAME:FILE.png]... [--autoplay]\n"
           "                 [--data-dir DIR] [--resources DIR] [--size WxH] [--settings FILE]\n"
           "                 [--development] [--scene NAME] [--memory-every FRAMES] [--audio-out FILE.wav]\n"
           "                 [--frame-stats FILE.csv] [--record FILE] [--replay FILE] [--help] [--version]\n";
}

ParseResult parseOptions(const std::vector<std::string>& args) {
    Options o;
    using Setter = std::function<bool(const std::string&)>;
    // The setters hold references to o, so they must not outlive this call. An option given twice
    // keeps its last value, except --capture, which adds to the list.
    const std::map<std::string, Setter> valued = {
        {"--seed", [&](const std::string& v) { return o.seedGiven = parseNumber(v, o.seed); }},
        {"--frames", [&](const std::string& v) { return parseNumber(v, o.frames) && o.frames >= 0; }},
        {"--script", [&](const std::string& v) { o.script = v; return true; }},
        {"--trace", [&](const std::string& v) { o.trace = v; return true; }},
        {"--dump-state", [&](const std::string& v) { o.dumpState = v; return true; }},
        {"--capture",
         [&](const std::string& v) {
             Capture c;
             if (!parseCapture(v, c)) return false;
             o.captures.push_back(c);
             return true;
         }},
        {"--data-dir", [&](const std::string& v) { o.dataDir = v; return !v.empty(); }},
        {"--resources", [&](const std::string& v) { o.resources = v; return !v.empty(); }},
        {"--size", [&](const std::string& v) { return o.sizeGiven = parseSize(v, o.width, o.height); }},
        {"--settings", [&](const std::string& v) { o.settings = v; return true; }},
        {"--scene", [&](const std::string& v) { o.scene = v; return !v.empty(); }},
        {"--memory-every", [&](const std::string& v) { return parseNumber(v, o.memoryEvery) && o.memoryEvery > 0; }},
        {"--audio-out", [&](const std::string& v) { o.audioOut = v; return !v.empty(); }},
        {"--frame-stats", [&](const std::string& v) { o.frameStats = v; return !v.empty(); }},
        {"--record", [&](const std::string& v) { o.record = v; return !v.empty(); }},
        {"--replay", [&](const std::string& v) { o.replay = v; return !v.empty(); }},
    };
    const std::map<std::string, bool*> flags = {
        {"--headless", &o.headless}, {"--autoplay", &o.autoplay}, {"--development", &o.development},
        {"--help", &o.help},         {"-h", &o.help},             {"--version", &o.version},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (auto f = flags.find(a); f != flags.end()) {
            *f->second = true;
            continue;
        }
        auto v = valued.find(a);
        if (v == valued.end()) return {std::nullopt, "unknown option " + a};
        if (i + 1 >= args.size()) return {std::nullopt, a + " needs a value"};
        // Moving i on here keeps the loop from reading the value as an option of its own.
        const std::string& value = args[++i];
        if (!v->second(value)) return {std::nullopt, "bad value for " + a + ": " + value};
    }
    return {o, {}};
}

}  // namespace app
