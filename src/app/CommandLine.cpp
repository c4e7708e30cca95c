/*
 * Turns the argument list into an AppOptions or an error text. One table, Flags, drives both the
 * parser and the help text: an entry holds the option's name, the name of its value, a help line
 * and a function that stores the value and says whether it is acceptable. ParseCommandLine stops
 * at the first bad argument and checks combinations of options once all are read. A new option
 * needs a table entry and a field to hold its value.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>

#include "platform/core/Log.h"

namespace {
// Succeeds only when the whole text is one number. from_chars skips no leading spaces, takes no
// plus sign, and refuses a minus for an unsigned type such as the seed. It stops at the first
// character that does not fit: "12x" stores 12 but leaves ptr before the end, so the result is
// false. Callers must therefore go by the result and not by out.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

struct Flag {
    const char* name;
    const char* argName;  // null: takes no value
    const char* help;
    // Stores the value and returns false to refuse it. Options without a value return the true
    // they have just assigned, so they are accepted.
    std::function<bool(AppOptions&, const std::string&)> apply;
};

const std::vector<Flag>& Flags() {
    // Built on the first call and kept for the rest of the run, so the Flag pointer the parser
    // takes stays valid.
    static const std::vector<Flag> flags = {
        {"--help", nullptr, "show this text", [](AppOptions& o, auto&) { return o.help = true; }},
        {"--version", nullptr, "print the version", [](AppOptions& o, auto&) { return o.version = true; }},
        {"--headless", nullptr, "run without a window (also used when no display exists)",
         [](AppOptions& o, auto&) { return o.headless = true; }},
        {"--data-dir", "DIR", "persistent-data folder (saves, preferences, logs)",
         [](AppOptions& o, const std::string& v) {
             o.dataDir = v;
             return !v.empty();
         }},
        {"--seed", "N", "seed of the run's random generator and its city",
         [](AppOptions& o, const std::string& v) { return o.seedGiven = ParseNumber(v, o.seed); }},
        {"--dt", "SECONDS", "fixed frame time of a headless run (default 1/60)",
         [](AppOptions& o, const std::string& v) { return ParseNumber(v, o.dt) && o.dt > 0 && o.dt <= 1; }},
        {"--scene", "NAME", "start in this scene instead of the boot scene",
         [](AppOptions& o, const std::string& v) {
             o.scene = v;
             return !v.empty();
         }},
        {"--log-level", "LEVEL", "debug, info, warning, error or off",
         [](AppOptions& o, const std::string& v) {
             // Parsed into a throwaway variable just to check the text; the text itself is stored,
             // and RunApp parses it again.
             LogLevel l;
             o.logLevel = v;
             return ParseLogLevel(v, l);
         }},
        {"--mute", nullptr, "no sound", [](AppOptions& o, auto&) { return o.mute = true; }},
        {"--services", "FILE", "simulated ad networks, consent, remote config and analytics settings",
         [](AppOptions& o, const std::string& v) {
             o.servicesFile = v;
             return !v.empty();
         }},
        {"--remote-config", "URL", "fetch remote configuration values from this http(s) address",
         [](AppOptions& o, const std::string& v) {
             o.remoteConfigUrl = v;
             return !v.empty();
         }},
        {"--device-memory", "MB", "pretend the device has this much memory",
         [](AppOptions& o, const std::string& v) { return ParseNumber(v, o.deviceMemoryMB) && o.deviceMemoryMB > 0; }},
        {"--crowd", "N", "this many pedestrians, placed as the scene starts",
         [](AppOptions& o, const std::string& v) { return ParseNumber(v, o.crowd) && o.crowd >= 0 && o.crowd <= 500; }},
        {"--traffic", "N", "this many traffic cars kept round the player (benchmarks, tests)",
         [](AppOptions& o, const std::string& v) { return ParseNumber(v, o.traffic) && o.traffic >= 0 && o.traffic <= 200; }},
        {"--quality", "LEVEL", "graphics quality for this run: low, medium or high (the settings keep theirs)",
         [](AppOptions& o, const std::string& v) {
             o.quality = v;
             return v == "low" || v == "medium" || v == "high";
         }},
        {"--width", "W", "window width in pixels (headless: the screen size scenes see)",
         [](AppOptions& o, const std::string& v) { return ParseNumber(v, o.width) && o.width >= 64; }},
        {"--height", "H", "window height in pixels",
         [](AppOptions& o, const std::string& v) { return ParseNumber(v, o.height) && o.height >= 64; }},
        {"--fullscreen", nullptr, "borderless window at the desktop resolution",
         [](AppOptions& o, auto&) { return o.fullscreen = true; }},
        {"--screenshot", "FILE", "window: write a PNG of frame 90 (or --frames N's last), then quit",
         [](AppOptions& o, const std::string& v) {
             o.screenshot = v;
             return !v.empty();
         }},
        {"--frames", "N", "run N frames, then quit",
         [](AppOptions& o, const std::string& v) { return ParseNumber(v, o.frames) && o.frames >= 0; }},
        {"--script", "FILE", "play an automation script (docs/automation.md)",
         [](AppOptions& o, const std::string& v) {
             o.script = v;
             return !v.empty();
         }},
        {"--bench", "SCENE", "run SCENE headless (or in the window with --window), print its frame timings as JSON, quit",
         [](AppOptions& o, const std::string& v) {
             o.benchScene = v;
             return !v.empty();
         }},
        {"--window", nullptr, "with --bench: measure in the window, beside empty frames",
         [](AppOptions& o, auto&) { return o.benchWindow = true; }},
        {"--seconds", "S", "game time a --bench run lasts (default 10)",
         [](AppOptions& o, const std::string& v) {
             // benchSeconds has a default of 10, so its value cannot show whether the option was
             // given; the check after the parsing loop needs this flag.
             o.benchSecondsGiven = true;
             // The text "nan" parses as a number but is refused here, because comparing NaN with 0
             // gives false.
             return ParseNumber(v, o.benchSeconds) && o.benchSeconds > 0 && o.benchSeconds <= 86400;
         }},
    };
    return flags;
}
}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i], value;
        // Splits only an argument that starts with "--", and at the first '=': "--script=a=b.txt"
        // gives the option --script and the value "a=b.txt".
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const Flag* flag = nullptr;
        for (auto& f : Flags())
            if (arg == f.name) flag = &f;
        if (!flag) {
            r.error = "unknown option '" + args[i] + "'";
            return r;
        }
        // An empty value after '=' counts as missing too: "--seed=" followed by "7" takes the 7.
        if (flag->argName && value.empty()) {
            if (i + 1 >= args.size()) {
                r.error = std::string(flag->name) + " needs " + flag->argName;
                return r;
            }
            // A flag where the value belongs: the value was forgotten, not meant to be "--headless".
            if (args[i + 1].rfind("--", 0) == 0) {
                // A value that really begins with two dashes can still be given with '=', as in
                // "--script=--odd.txt".
                r.error = std::string(flag->name) + " needs " + flag->argName + ", got the option '" + args[i + 1] + "'";
                return r;
            }
            // Moves i on as well, so the loop does not read the value as an option of its own.
            value = args[++i];
        }
        if (!flag->apply(r.options, value)) {
            r.error = "bad value '" + value + "' for " + flag->name;
            return r;
        }
    }
    // These rules span two options, so they wait until the loop ends and hold in whichever order
    // the options came. When both are broken, the second message replaces the first.
    if (r.options.benchSecondsGiven && r.options.benchScene.empty()) r.error = "--seconds needs --bench SCENE";
    if (r.options.benchWindow && r.options.benchScene.empty()) r.error = "--window needs --bench SCENE";
    if (!r.options.benchScene.empty() && !r.options.benchWindow) r.options.headless = true;
    return r;
}

std::string UsageText() {
    std::string text = "usage: torquetown [options]\n\nTorque Town: walk, shoot, drive and ride through a city.\n\n";
    for (auto& f : Flags()) {
        std::string left = std::string("  ") + f.name + (f.argName ? std::string(" ") + f.argName : "");
        // Pads the left part to 26 columns so that the help texts line up: "  --data-dir DIR" has
        // 16 characters and gets 10 spaces. The test keeps resize from cutting off a longer one.
        if (left.size() < 26) left.resize(26, ' ');
        text += left + " " + f.help + "\n";
    }
    return text;
}
