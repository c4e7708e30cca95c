#include "platform/storage/Json.h"

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace {
// Builds the document like the library's own parser, but keeps where the first error was.
class PositionedSax : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
  public:
    explicit PositionedSax(nlohmann::json& result) : json_sax_dom_parser(result, false) {}

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        problem = e.what();
        return false;
    }
    std::string problem;
};

// The library's messages start with "[json.exception.parse_error.101] parse error at line 1, column 7: ".
std::string Readable(std::string message) {
    if (auto close = message.find("] "); message.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
        message.erase(0, close + 2);
    if (message.rfind("parse error at ", 0) == 0) message.erase(0, 15);
    if (auto noise = message.find("syntax error while parsing value - "); noise != std::string::npos)
        message.erase(noise, 35);
    return message;
}

// Line and column (from 1) of a byte offset: the overflow error carries no position of its own.
std::string Where(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}
}  // namespace

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& problem) {
    nlohmann::json result;
    PositionedSax sax(result);
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text, &sax) && !sax.is_errored();
    } catch (const nlohmann::json::exception& e) {
        // Not expected with exceptions off in the handler; still never let one through.
        sax.problem = e.what();
    }
    if (ok) {
        out = std::move(result);
        return true;
    }
    std::string message = Readable(sax.problem.empty() ? "not valid JSON" : sax.problem);
    if (message.rfind("line ", 0) != 0) {
        // Errors without a position (a number overflow) point at the offending token.
        size_t at = std::string::npos;
        if (auto q = message.find('\''); q != std::string::npos) {
            auto end = message.find('\'', q + 1);
            if (end != std::string::npos) at = text.find(message.substr(q + 1, end - q - 1));
        }
        message = (at == std::string::npos ? std::string("line ?") : Where(text, at)) + ": " + message;
    }
    problem = std::move(message);
    return false;
}

bool LoadJsonFile(const std::filesystem::path& path, nlohmann::json& out, std::string& error) {
    std::string text;
    if (!ReadFile(path, text)) {
        std::error_code ec;
        error = path.string() + (std::filesystem::exists(path, ec) ? ": cannot be read" : ": not found");
        return false;
    }
    std::string problem;
    if (!ParseJson(text, out, problem)) {
        error = path.string() + ": not valid JSON: " + problem;
        return false;
    }
    return true;
}

namespace json_detail {
void ReportField(std::string_view file, const char* field, const std::string& problem) {
    Debug::LogWarning(std::string(file) + ": " + field + ": " + problem);
}

std::string Expected(const char* wanted, const nlohmann::json& got) {
    return std::string("expected ") + wanted + ", got " + got.type_name();
}
}  // namespace json_detail
