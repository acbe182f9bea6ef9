/*
 * Reads a script's text into commands ordered by frame, or stops at the first bad line with its
 * number and the reason. parseScript strips the comment from each line, splits the rest into
 * words, and reads the frame and the command name itself. readArguments then checks the remaining
 * words for that kind of command and fills only the fields it uses. A script is checked whole
 * before it is returned, so a mistake in a late line shows up before any command is applied.
 */
#include "app/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace app {
namespace {

// A command without arguments needs only its row here, as readArguments refuses extra words for it
// by default; one with arguments needs a case there too.
const std::map<std::string, CommandKind> kCommands = {
    {"tap", CommandKind::Tap},         {"down", CommandKind::Down},
    {"move", CommandKind::Move},       {"up", CommandKind::Up},
    {"press", CommandKind::Press},     {"back", CommandKind::Back},
    {"key", CommandKind::Key},         {"pad", CommandKind::Pad},
    {"background", CommandKind::Background}, {"foreground", CommandKind::Foreground},
    {"ads", CommandKind::Ads},         {"time", CommandKind::Time},
    {"service", CommandKind::Service},
    {"quit", CommandKind::Quit},
};

using platform::Key;
// `key NAME`: the keyboard's game keys; `pad BUTTON`: the gamepad's.
const std::map<std::string, Key> kKeyNames = {
    {"escape", Key::Escape}, {"space", Key::Space}, {"enter", Key::Enter}, {"left", Key::Left},
    {"right", Key::Right},   {"up", Key::Up},       {"down", Key::Down},
};
// Several buttons may give one key: b and start both arrive as Escape. The button's own name stays
// in the command's text.
const std::map<std::string, Key> kPadButtons = {
    {"a", Key::Confirm}, {"b", Key::Escape},      {"start", Key::Escape}, {"left", Key::Left},
    {"right", Key::Right}, {"up", Key::Up},       {"down", Key::Down},
};

// Builds the list for error texts from the lookup table itself, so a new name appears there
// without further change. The order is the map's, alphabetical.
std::string namesOf(const std::map<std::string, Key>& names) {
    std::string out;
    for (const auto& [name, key] : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

// The expected text in readArguments spells these modes out by hand, so a new mode has to be added
// in both places.
const char* const kAdModes[] = {"fill", "nofill", "earn", "close", "fail"};

bool toLong(const std::string& s, long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size();
}

// from_chars also reads "inf" and "nan" as floats, hence the isfinite test: a point must have real
// coordinates.
bool toFloat(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size() && std::isfinite(out);
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Fills `c` from the words after the command name; returns an error text, empty when fine.
std::string readArguments(ScriptCommand& c, const std::vector<std::string>& args) {
    // Must run before args is indexed: the cases below read args[0] and args[1] relying on the
    // count it has checked.
    auto expect = [&](std::size_t n, const char* shape) -> std::string {
        return args.size() == n ? "" : std::string("expected ") + shape;
    };
    switch (c.kind) {
        case CommandKind::Tap:
        case CommandKind::Down:
        case CommandKind::Move:
        case CommandKind::Up:
            if (auto e = expect(2, "X Y"); !e.empty()) return e;
            if (!toFloat(args[0], c.x) || !toFloat(args[1], c.y)) return "X and Y must be numbers";
            return "";
        case CommandKind::Press:
            if (auto e = expect(1, "a button name"); !e.empty()) return e;
            // The name is one word, since the line was split at white space; a name of two words
            // fails the count above.
            c.text = args[0];
            return "";
        case CommandKind::Key:
        case CommandKind::Pad: {
            const auto& names = c.kind == CommandKind::Key ? kKeyNames : kPadButtons;
            const std::string shape = c.kind == CommandKind::Key ? "a key (" + namesOf(names) + ")" : "a gamepad button (" + namesOf(names) + ")";
            if (auto e = expect(1, shape.c_str()); !e.empty()) return e;
            const auto it = names.find(args[0]);
            if (it == names.end()) return "unknown " + std::string(c.kind == CommandKind::Key ? "key " : "gamepad button ") + args[0];
            c.key = it->second;
            c.text = args[0];
            return "";
        }
        case CommandKind::Ads:
            if (auto e = expect(1, "an ad mode (fill, nofill, earn, close, fail)"); !e.empty()) return e;
            if (std::find(std::begin(kAdModes), std::end(kAdModes), args[0]) == std::end(kAdModes))
                return "unknown ad mode " + args[0];
            c.text = args[0];
            return "";
        case CommandKind::Service:
            if (auto e = expect(1, "fail or ok"); !e.empty()) return e;
            if (args[0] != "fail" && args[0] != "ok") return "unknown service mode " + args[0];
            c.text = args[0];
            return "";
        case CommandKind::Time:
            if (auto e = expect(1, "seconds or off"); !e.empty()) return e;
            // The text tells the two forms apart: "time off" sets it and leaves number at 0, while
            // "time 0" leaves it empty.
            if (args[0] == "off") {
                c.text = "off";
                return "";
            }
            if (!toLong(args[0], c.number) || c.number < 0) return "time must be whole seconds or off";
            return "";
        default: return expect(0, "no arguments");
    }
}

}  // namespace

// A faulty third line "120 tap 5" gives "script:3: tap: expected X Y": the line from fail, the
// command from the call, the rest from readArguments.
ScriptParse parseScript(const std::string& text) {
    Script script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Without a '#', find returns npos and substr keeps the whole line. A '#' cuts the line
        // wherever it stands, even inside a word.
        const std::string line = raw.substr(0, raw.find('#'));
        const auto w = words(line);
        // Blank and comment-only lines are skipped but still counted, so errors name the line as
        // an editor shows it.
        if (w.empty()) continue;
        auto fail = [&](const std::string& msg) {
            return ScriptParse{std::nullopt, "script:" + std::to_string(lineNo) + ": " + msg};
        };
        ScriptCommand c;
        c.line = lineNo;
        if (!toLong(w[0], c.frame) || c.frame < 0) return fail("frame must be a whole number >= 0, not " + w[0]);
        if (w.size() < 2) return fail("missing command after the frame");
        auto kind = kCommands.find(w[1]);
        if (kind == kCommands.end()) return fail("unknown command " + w[1]);
        c.kind = kind->second;
        // The size check above makes begin() + 2 valid; with no arguments the range is empty.
        if (auto e = readArguments(c, {w.begin() + 2, w.end()}); !e.empty()) return fail(w[1] + ": " + e);
        script.commands.push_back(c);
    }
    // Lines may stand in any order in the script. The stable sort keeps commands of one frame as
    // written, so a down before an up on frame 10 stays before it.
    std::stable_sort(script.commands.begin(), script.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
    return {script, {}};
}

ScriptParse readScriptFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {std::nullopt, "script: cannot read " + path};
    std::ostringstream text;
    text << in.rdbuf();
    return parseScript(text.str());
}

}  // namespace app
