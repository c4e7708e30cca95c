#pragma once
// The remote-config "server" answer: a JSON object from key to text, number or
// bool. Anything else is malformed; a key with another kind of value is
// skipped with a warning and the rest is used.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

bool ParseRemoteConfigDocument(const std::string& body, std::string_view origin,
                               std::map<std::string, std::string>& values, std::string& error);
bool ReadRemoteConfigValues(const nlohmann::json& document, std::string_view origin,
                            std::map<std::string, std::string>& values, std::string& error);
