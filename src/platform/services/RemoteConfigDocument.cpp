/*
 * Turns a JSON answer into a flat map of texts. Parsing the body and reading the object are
 * separate steps, so JSON that is already in memory can enter at the second one; errors from both
 * start with the origin.
 */
#include "platform/services/RemoteConfigDocument.h"

#include "platform/core/Log.h"
#include "platform/storage/Json.h"

bool ReadRemoteConfigValues(const nlohmann::json& document, std::string_view origin,
                            std::map<std::string, std::string>& values, std::string& error) {
    if (!document.is_object()) {
        error =
            std::string(origin) + ": expected a JSON object of keys and values, got " + document.type_name();
        return false;
    }
    // Cleared only after the type check, so a malformed document leaves the caller's map as it
    // was.
    values.clear();
    for (const auto& [key, value] : document.items()) {
        // Numbers and bools become text: true gives "true" and 1.5 gives "1.5". Null, arrays and
        // nested objects are skipped without failing the document.
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (value.is_boolean())
            values[key] = value.get<bool>() ? "true" : "false";
        else if (value.is_number())
            values[key] = value.dump();
        else
            Debug::LogWarning(std::string(origin) + ": " + key + ": expected a text, number or bool, got " +
                              value.type_name() + "; key skipped");
    }
    return true;
}

bool ParseRemoteConfigDocument(const std::string& body, std::string_view origin,
                               std::map<std::string, std::string>& values, std::string& error) {
    nlohmann::json document;
    std::string problem;
    if (!ParseJson(body, document, problem)) {
        error = std::string(origin) + ": not valid JSON: " + problem;
        return false;
    }
    return ReadRemoteConfigValues(document, origin, values, error);
}
