#include "platform/storage/Json.h"

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

bool LoadJsonFile(const std::filesystem::path& path, nlohmann::json& out, std::string& error) {
    std::string text;
    if (!ReadFile(path, text)) {
        std::error_code ec;
        error = path.string() + (std::filesystem::exists(path, ec) ? ": cannot be read" : ": not found");
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = path.string() + ": not valid JSON: " + e.what();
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
