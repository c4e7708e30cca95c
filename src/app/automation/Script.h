#pragma once
// An automation script, parsed whole before the first frame so a typo fails at once.
// The grammar is written in docs/automation.md.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class ScriptOp {
    Wait,
    Frames,
    UntilActive,
    UntilInactive,
    UntilScene,
    UntilText,
    UntilLog,
    Click,
    Drag,
    Type,
    KeyDown,
    KeyUp,
    KeyTap,
    Axis,  // second argument "off" hands the axis back to the devices
    SetPref,
    SetField,
    SetRemote,
    Call,
    ClockAdvance,
    ClockSet,
    ExpectActive,
    ExpectInactive,
    ExpectText,
    ExpectPref,
    ExpectScene,
    ExpectLog,
    ExpectCount,
    ExpectField,
    ExpectTimeScale,
    PrintPref,
    PrintText,
    PrintPosition,
    PrintRotation,
    PrintScene,
    PrintActive,
    PrintField,
    PrintTimeScale,
    DumpTree,
    Screenshot,
    Quit,
};

struct ScriptArg {
    std::string text;
    double number = 0;  // filled for numeric arguments
};

struct ScriptCommand {
    ScriptOp op = ScriptOp::Quit;
    int line = 0;
    std::string source;  // the command as written, for messages
    std::vector<ScriptArg> args;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct Script {
    std::string name = "script";  // shown in messages as name:line
    std::vector<ScriptCommand> commands;
};

struct ScriptParse {
    Script script;
    std::vector<ScriptError> errors;  // every bad line, in order
};

ScriptParse ParseScript(std::string_view text, std::string name = "script");
// Reads and parses a file; on failure writes "FILE:LINE: message" lines to `err`.
std::optional<Script> LoadScriptFile(const std::string& path, std::ostream& err);
