// The headless driver's script: one command a line, "FRAME COMMAND ARGS"; '#' starts a comment.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/input.h"

namespace app {

enum class CommandKind { Tap, Down, Move, Up, Press, Back, Key, Pad, Background, Foreground, Ads, Time, Service, Quit };

struct ScriptCommand {
    long frame = 0;
    CommandKind kind = CommandKind::Quit;
    float x = 0, y = 0;  // tap, down, move, up: a world point
    std::string text;    // press: the button's object name; ads: the mode; time: "off" or empty; service: "fail" or "ok"
    long number = 0;     // time: seconds from now on
    platform::Key key = platform::Key::Escape;  // key, pad: the game key the keyboard key or gamepad button gives
    int line = 0;
};

struct Script {
    std::vector<ScriptCommand> commands;  // in frame order, stable for one frame
};

struct ScriptParse {
    std::optional<Script> script;
    std::string error;  // "script:LINE: message"
};

ScriptParse parseScript(const std::string& text);
ScriptParse readScriptFile(const std::string& path);

}  // namespace app
