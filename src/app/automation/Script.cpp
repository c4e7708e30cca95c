/*
 * Turns script text into a list of checked commands, or into error messages with line numbers.
 * Each line is split into tokens, matched by verb and sub-command against one grammar table, and
 * its arguments are checked by the kinds the matching row asks for. That table also supplies the
 * usage text and the lists of known commands, so messages follow the grammar. Nothing is executed
 * here, and whether an object or scene exists is not checked.
 */
#include "app/automation/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/core/DateTime.h"
#include "platform/input/KeyCode.h"

namespace {
// Each kind needs a name in KindName and a rule in CheckArg; one without them would print as "?"
// and accept any text.
enum class ArgKind {
    Path,       // object path or bare name
    Name,       // scene, preference key, axis name
    Text,       // any token, usually quoted
    Field,      // Component.field[.sub...]
    Seconds,    // number >= 0
    Count,      // integer >= 0
    Number,     // any finite number
    AxisValue,  // a number or "off"
    Key,        // key name
    ExitCode,   // integer 0..255
    Duration,   // a signed number with a unit: 24h, -90m, 30s, 2d
    Date,       // a date-time in the round-trip text form
};

// One form of a command. Arguments are matched by position, the required ones first and then the
// optional ones.
struct Syntax {
    const char* verb;
    const char* sub;  // null: the verb takes no sub-command
    ScriptOp op;
    std::vector<ArgKind> required;
    std::vector<ArgKind> optional;
};

using K = ArgKind;
// Rows of one verb must stay together, and either all or none of them may have a sub-command,
// because ParseCommand looks at the first row to decide. The table is built once and lives until
// the program ends, so pointers to its rows stay valid.
const std::vector<Syntax>& Grammar() {
    static const std::vector<Syntax> grammar = {
        {"wait", nullptr, ScriptOp::Wait, {K::Seconds}, {}},
        {"frames", nullptr, ScriptOp::Frames, {K::Count}, {}},
        {"until", "active", ScriptOp::UntilActive, {K::Path, K::Seconds}, {}},
        {"until", "inactive", ScriptOp::UntilInactive, {K::Path, K::Seconds}, {}},
        {"until", "scene", ScriptOp::UntilScene, {K::Name, K::Seconds}, {}},
        {"until", "text", ScriptOp::UntilText, {K::Path, K::Text, K::Seconds}, {}},
        {"until", "log", ScriptOp::UntilLog, {K::Text, K::Seconds}, {}},
        {"click", nullptr, ScriptOp::Click, {K::Path}, {}},
        {"drag", nullptr, ScriptOp::Drag, {K::Path, K::Number, K::Number}, {K::Seconds}},
        {"type", nullptr, ScriptOp::Type, {K::Path, K::Text}, {}},
        {"key", "down", ScriptOp::KeyDown, {K::Key}, {}},
        {"key", "up", ScriptOp::KeyUp, {K::Key}, {}},
        {"key", "tap", ScriptOp::KeyTap, {K::Key}, {}},
        {"axis", nullptr, ScriptOp::Axis, {K::Name, K::AxisValue}, {}},
        {"set", "pref", ScriptOp::SetPref, {K::Name, K::Text}, {}},
        {"set", "remote", ScriptOp::SetRemote, {K::Name, K::Text}, {}},
        {"set", "field", ScriptOp::SetField, {K::Path, K::Field, K::Text}, {}},
        {"call", nullptr, ScriptOp::Call, {K::Path, K::Field}, {}},
        {"clock", "advance", ScriptOp::ClockAdvance, {K::Duration}, {}},
        {"clock", "set", ScriptOp::ClockSet, {K::Date}, {}},
        {"expect", "active", ScriptOp::ExpectActive, {K::Path}, {}},
        {"expect", "inactive", ScriptOp::ExpectInactive, {K::Path}, {}},
        {"expect", "text", ScriptOp::ExpectText, {K::Path, K::Text}, {}},
        {"expect", "pref", ScriptOp::ExpectPref, {K::Name, K::Text}, {}},
        {"expect", "scene", ScriptOp::ExpectScene, {K::Name}, {}},
        {"expect", "log", ScriptOp::ExpectLog, {K::Text}, {}},
        {"expect", "count", ScriptOp::ExpectCount, {K::Path, K::Count}, {}},
        {"expect", "field", ScriptOp::ExpectField, {K::Path, K::Field, K::Text}, {}},
        {"expect", "timescale", ScriptOp::ExpectTimeScale, {K::Number}, {}},
        {"print", "pref", ScriptOp::PrintPref, {K::Name}, {}},
        {"print", "text", ScriptOp::PrintText, {K::Path}, {}},
        {"print", "position", ScriptOp::PrintPosition, {K::Path}, {}},
        {"print", "rotation", ScriptOp::PrintRotation, {K::Path}, {}},
        {"print", "scene", ScriptOp::PrintScene, {}, {}},
        {"print", "active", ScriptOp::PrintActive, {K::Path}, {}},
        {"print", "field", ScriptOp::PrintField, {K::Path, K::Field}, {}},
        {"print", "timescale", ScriptOp::PrintTimeScale, {}, {}},
        {"dump", "tree", ScriptOp::DumpTree, {}, {K::Text}},
        {"screenshot", nullptr, ScriptOp::Screenshot, {K::Text}, {}},
        {"quit", nullptr, ScriptOp::Quit, {}, {K::ExitCode}},
    };
    return grammar;
}

const char* KindName(ArgKind k) {
    switch (k) {
        case K::Path:
            return "PATH";
        case K::Name:
            return "NAME";
        case K::Text:
            return "TEXT";
        case K::Field:
            return "Component.field";
        case K::Seconds:
            return "SECONDS";
        case K::Count:
            return "COUNT";
        case K::Number:
            return "NUMBER";
        case K::AxisValue:
            return "VALUE|off";
        case K::Key:
            return "KEY";
        case K::ExitCode:
            return "CODE";
        case K::Duration:
            return "DURATION";
        case K::Date:
            return "DATE";
    }
    return "?";
}

// The drag row, for example, gives "drag PATH NUMBER NUMBER [SECONDS]".
std::string Usage(const Syntax& s) {
    std::string u = s.verb;
    if (s.sub) u += std::string(" ") + s.sub;
    for (K k : s.required) u += std::string(" ") + KindName(k);
    for (K k : s.optional) u += std::string(" [") + KindName(k) + "]";
    return u;
}

// The whole text must be the number: "1.5x", " 1" and "+1" fail. from_chars ignores the locale, so
// the decimal point is always a dot. It also reads "inf" and "nan", which isfinite then turns
// down.
bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Takes a leading minus, so callers check the range themselves. A value too large for long long
// comes back as an error and not wrapped round.
bool ParseInteger(const std::string& text, long long& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Checks one argument and fills its number; returns the complaint, empty when fine.
std::string CheckArg(K kind, ScriptArg& arg) {
    // Count and ExitCode are read as integers first, so "1.5" and "1e3" are refused, and then
    // stored in arg.number as a double.
    long long integer = 0;
    switch (kind) {
        case K::Path:
        case K::Name:
            return arg.text.empty() ? std::string(KindName(kind)) + " must not be empty" : "";
        case K::Key:
            return KeyCodeFromName(arg.text) == KeyCode::None ? "unknown key '" + arg.text + "'" : "";
        case K::Text:
            return "";
        case K::Field: {
            // Only the first dot is looked at, and it needs text on both sides: "Light.color.r"
            // passes, while "Light", ".color" and "Light." fail.
            auto dot = arg.text.find('.');
            if (dot == 0 || dot == std::string::npos || dot + 1 == arg.text.size())
                return "'" + arg.text + "' is not Component.field";
            return "";
        }
        case K::Seconds:
            if (!ParseDouble(arg.text, arg.number) || arg.number < 0)
                return "'" + arg.text + "' is not a number of seconds";
            return "";
        case K::Number:
            if (!ParseDouble(arg.text, arg.number)) return "'" + arg.text + "' is not a number";
            return "";
        case K::AxisValue:
            // "off" leaves arg.number untouched, so whoever reads the argument must look at its
            // text to tell it from a number.
            if (arg.text != "off" && !ParseDouble(arg.text, arg.number))
                return "'" + arg.text + "' is neither a number nor off";
            return "";
        case K::Count:
            // The upper limit keeps the value well inside what both a double and a 32-bit int hold
            // exactly.
            if (!ParseInteger(arg.text, integer) || integer < 0 || integer > 1000000000)
                return "'" + arg.text + "' is not a whole number >= 0";
            arg.number = static_cast<double>(integer);
            return "";
        case K::ExitCode:
            if (!ParseInteger(arg.text, integer) || integer < 0 || integer > 255)
                return "'" + arg.text + "' is not an exit code (0 to 255)";
            arg.number = static_cast<double>(integer);
            return "";
        case K::Duration: {
            // arg.number is the duration in seconds
            static const std::pair<char, double> units[] = {{'d', 86400}, {'h', 3600}, {'m', 60}, {'s', 1}};
            // The last character is the unit and the rest is the number: "-90m" gives -90 * 60 =
            // -5400. A plain "90" ends in a digit and matches no unit, and a lone "h" leaves an
            // empty number, which ParseDouble refuses.
            const char unit = arg.text.empty() ? '\0' : arg.text.back();
            for (const auto& [u, seconds] : units) {
                if (unit == u && ParseDouble(arg.text.substr(0, arg.text.size() - 1), arg.number)) {
                    arg.number *= seconds;
                    return "";
                }
            }
            return "'" + arg.text + "' is not a duration (24h, 90m, 30s, 2d)";
        }
        case K::Date:
            // Only checks that the text can be parsed. The date itself is not stored, so it has to
            // be parsed again from arg.text when the command runs.
            if (!DateTime::Parse(arg.text)) return "'" + arg.text + "' is not a date (2027-01-01T00:00:00Z)";
            return "";
    }
    return "";
}

struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a line into tokens; "..." groups words (\" and \\ escape), # outside quotes starts a
// comment. `contentEnd` is where the comment (or the line) begins.
bool Tokenize(std::string_view line, std::vector<Token>& out, size_t& contentEnd, std::string& error) {
    size_t i = 0;
    contentEnd = line.size();
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        // Reached only where a token could begin. Inside a bare word, as in level#2, the sign is
        // an ordinary character.
        if (c == '#') {
            contentEnd = i;
            break;
        }
        Token t;
        // A quote opens a group only at the start of a token; within a bare word it is kept as it
        // is. A closing quote ends the token even when no blank follows, so "a"b gives two tokens.
        if (c == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                // A backslash as the very last character has nothing to escape and is taken
                // literally; the text is then unterminated anyway.
                if (d == '\\' && i < line.size()) {
                    char e = line[i++];
                    // n and t become a newline and a tab. Any other escaped character stands for
                    // itself, which covers the quote and the backslash.
                    t.text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    t.text += d;
                }
            }
            if (!closed) {
                error = "unterminated quoted text";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') t.text += line[i++];
        }
        // An empty pair of quotes still adds a token, which lets a script pass an empty text, for
        // example to expect one.
        out.push_back(std::move(t));
    }
    return true;
}

std::string Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    // A string of blanks only has no first position, so it is caught before the substr.
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b, e - b + 1));
}

// Parses one non-empty token list into a command; returns the complaint, empty when fine.
std::string ParseCommand(const std::vector<Token>& tokens, ScriptCommand& cmd) {
    // The caller skips lines without tokens, so tokens[0] exists. On a complaint cmd may already
    // hold an op and some arguments, and the caller must drop it.
    const std::string& verb = tokens[0].text;
    std::vector<const Syntax*> forms;
    for (auto& s : Grammar())
        if (verb == s.verb) forms.push_back(&s);
    if (forms.empty()) {
        std::string known;
        const char* last = "";
        for (auto& s : Grammar()) {
            if (std::string_view(s.verb) == last) continue;  // forms of one verb are adjacent
            known += std::string(known.empty() ? "" : ", ") + s.verb;
            last = s.verb;
        }
        return "unknown command '" + verb + "' (commands: " + known + ")";
    }
    const Syntax* syntax = nullptr;
    size_t first = 1;
    // The first form speaks for all forms of the verb, so f->sub below is never null.
    if (forms[0]->sub) {
        std::string subs;
        for (auto* f : forms) {
            // The loop goes on after a match because it also collects the names for the messages.
            if (tokens.size() > 1 && tokens[1].text == f->sub) syntax = f;
            subs += std::string(subs.empty() ? "" : ", ") + f->sub;
        }
        if (!syntax) {
            if (tokens.size() < 2) return "'" + verb + "' needs one of: " + subs;
            return "unknown '" + verb + " " + tokens[1].text + "' (" + verb + " takes: " + subs + ")";
        }
        first = 2;
    } else {
        syntax = forms[0];
    }
    // Cannot wrap below zero: when first is 2, the match above has shown that there are at least
    // two tokens.
    size_t given = tokens.size() - first;
    // For drag, with three required arguments and one optional, 3 or 4 are accepted.
    if (given < syntax->required.size() || given > syntax->required.size() + syntax->optional.size())
        return "expected: " + Usage(*syntax);
    cmd.op = syntax->op;
    for (size_t i = 0; i < given; ++i) {
        K kind =
            i < syntax->required.size() ? syntax->required[i] : syntax->optional[i - syntax->required.size()];
        // Optional arguments follow the required ones: in "drag Knob 10 0 0.5" the value at i = 3
        // is checked against optional[0].
        ScriptArg arg{tokens[first + i].text};
        if (std::string problem = CheckArg(kind, arg); !problem.empty())
            return problem + " (expected: " + Usage(*syntax) + ")";
        cmd.args.push_back(std::move(arg));
    }
    return "";
}
}  // namespace

// A bad line is recorded and parsing goes on, so one run reports the problems of the whole script.
// The commands then hold only the good lines, and a caller must look at errors before using them.
ScriptParse ParseScript(std::string_view text, std::string name) {
    ScriptParse result;
    result.script.name = std::move(name);
    int lineNo = 0;
    size_t pos = 0;
    // With <= an empty text still counts as one line, and a final newline adds an empty line that
    // is skipped. The loop ends because the last line sets pos to size + 1.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // Drops the carriage return of a Windows line ending, which would otherwise become part of
        // the last bare token.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = end + 1;
        // Counted before anything can skip the line, so blank and comment lines keep the numbers
        // in step with the file.
        ++lineNo;

        std::vector<Token> tokens;
        std::string error;
        size_t contentEnd = 0;
        if (!Tokenize(line, tokens, contentEnd, error)) {
            result.errors.push_back({lineNo, error});
            continue;
        }
        if (tokens.empty()) continue;
        ScriptCommand cmd;
        cmd.line = lineNo;
        // Keeps the line as written, with its quotes but without the comment and the outer blanks.
        cmd.source = Trim(line.substr(0, contentEnd));
        if (std::string problem = ParseCommand(tokens, cmd); !problem.empty()) {
            result.errors.push_back({lineNo, problem});
            continue;
        }
        result.script.commands.push_back(std::move(cmd));
    }
    return result;
}

// All or nothing: one bad line means no script, after every error has been written as path:line:
// message.
std::optional<Script> LoadScriptFile(const std::string& path, std::ostream& err) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << path << ": cannot read the script\n";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    ScriptParse parsed = ParseScript(text.str(), path);
    for (auto& e : parsed.errors) err << path << ':' << e.line << ": " << e.message << '\n';
    if (!parsed.errors.empty()) return std::nullopt;
    // The move has to be spelled out, because a member of a local variable is not moved implicitly
    // on return and would be copied.
    return std::move(parsed.script);
}
