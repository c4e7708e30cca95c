/*
 * Creates the analytics and remote-configuration objects and fills them from two JSON files.
 * AddRemoteConfigObjects loads the defaults file once and turns it into mirror rows for the
 * handler and placement rows for the runtime, while the analytics key comes from a file of its
 * own. Problems in the data are logged and replaced by defaults, so start-up goes on.
 * InstallMenuPanelSwitches is separate and needs none of these objects to exist first.
 */
#include "content/RemoteConfigObjects.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "analytics/FirebaseAnalyticsHandler.h"
#include "analytics/GA_Funnel.h"
#include "analytics/GameAnalyticsInitializer.h"
#include "analytics/SolarEngineAnalytics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/GameData.h"
#include "platform/storage/Json.h"
#include "menus/Panels_Handler.h"
#include "remote/AdPlacementRemoteConfigViewer.h"
#include "remote/FireBaseInitializer.h"
#include "remote/FirebaseRemoteConfigHandler.h"
#include "remote/FirebaseRemoteConfigRuntime.h"

namespace {
// Keys starting with an underscore or a dollar sign are notes to the reader of the file and are
// passed over without a warning.
bool IsComment(const std::string& key) { return !key.empty() && (key[0] == '_' || key[0] == '$'); }

// A shipped value as the service keeps it: text as written, numbers and bools as their text.
bool ValueText(const nlohmann::json& value, std::string& out) {
    if (value.is_string()) out = value.get<std::string>();
    else if (value.is_number_integer()) out = std::to_string(value.get<long long>());
    else if (value.is_boolean()) out = value.get<bool>() ? "true" : "false";
    else return false;
    return true;
}

// Returns one row per placement in enum order, whatever the file holds. It first gathers the
// usable entries by name, then walks the enum and fills in those that were found.
std::vector<RuntimeAdPlacementValue> PlacementRows(const nlohmann::json& root, const std::string& file) {
    std::map<std::string, std::string> defaults;
    auto placements = root.find("placements");
    if (placements == root.end() || !placements->is_object()) {
        Debug::LogError(file + ": placements: missing or not an object; every placement defaults to \"2\"");
    } else {
        for (const auto& [key, value] : placements->items()) {
            if (IsComment(key)) continue;
            std::string text;
            // Checked against the known names, so a misspelt placement shows up in the log instead
            // of vanishing silently.
            if (std::find(kAdPlacementNames.begin(), kAdPlacementNames.end(), key) == kAdPlacementNames.end())
                Debug::LogWarning(file + ": placements." + key + ": not an advert placement; ignored");
            else if (!ValueText(value, text))
                Debug::LogWarning(file + ": placements." + key + ": not text, a whole number or a bool; \"2\" kept");
            else
                defaults[key] = text;
        }
    }
    std::vector<RuntimeAdPlacementValue> rows;
    for (int i = 0; i < kAdPlacementCount; ++i) {
        RuntimeAdPlacementValue row;
        row.placement = static_cast<AdPlacement>(i);
        const std::string name(AdPlacementName(row.placement));
        if (auto it = defaults.find(name); it != defaults.end()) row.defaultValue = it->second;
        else if (placements != root.end()) Debug::LogWarning(file + ": placements." + name + ": missing; \"2\" used");
        rows.push_back(row);
    }
    return rows;
}

// The list is optional, so its absence is not logged. Bad entries are dropped one at a time and
// the rest keep their order; repeated keys are not merged.
std::vector<remoteData> MirrorRows(const nlohmann::json& root, const std::string& file) {
    std::vector<remoteData> rows;
    auto list = root.find("remoteData");
    if (list == root.end()) return rows;
    if (!list->is_array()) {
        Debug::LogError(file + ": remoteData: not a list; ignored");
        return rows;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& j = (*list)[i];
        const std::string where = file + ": remoteData[" + std::to_string(i) + "]";
        // The order of the tests matters: the key may be looked up only in an object that contains
        // it, and read as text only once it is known to be a string.
        if (!j.is_object() || !j.contains("key") || !j["key"].is_string() || j["key"].get<std::string>().empty()) {
            Debug::LogError(where + ": needs a non-empty \"key\"; skipped");
            continue;
        }
        remoteData row;
        row.key = j["key"].get<std::string>();
        const std::string type = JsonGetOptional<std::string>(j, "type", "String", file);
        // The spelling is case-sensitive, so "number" is warned about and read as String.
        if (type == "Number") row.valueType = remoteData::Type::Number;
        else if (type == "Bool") row.valueType = remoteData::Type::Bool;
        else if (type != "String") Debug::LogWarning(where + ".type: '" + type + "' is not String, Number or Bool; read as String");
        rows.push_back(row);
    }
    return rows;
}

std::string SolarEngineKey() {
    const auto path = GameData::File("analytics.json");
    nlohmann::json root;
    std::string error;
    if (!LoadJsonFile(path, root, error)) {
        Debug::LogError(error + "; analytics start without an app key");
        return "";
    }
    return JsonGet<std::string>(root, "solarEngineAppKey", "", path.string());
}
}  // namespace

void AddRemoteConfigObjects() {
    const auto path = GameData::File("remote-defaults.json");
    nlohmann::json root = nlohmann::json::object();
    std::string error;
    if (!LoadJsonFile(path, root, error)) {
        Debug::LogError(error + "; every placement defaults to \"2\"");
        // Clears whatever a failed load may have left, so both row builders see an empty object.
        root = nlohmann::json::object();
    }

    // The device check starts the event logger, so the two share an object.
    auto* firebase = GameObject::Create("FirebaseManager");
    firebase->AddComponent<FireBaseInitializer>();
    firebase->AddComponent<FirebaseAnalyticsHandler>();
    firebase->AddComponent<GameAnalyticsInitializer>();
    firebase->AddComponent<SolarEngineAnalytics>()->AppKey = SolarEngineKey();
    firebase->AddComponent<GA_Funnel>();

    auto* handler = GameObject::Create("FirebaseRemoteConfigHandler")->AddComponent<FirebaseRemoteConfigHandler>();
    handler->RemoteData = MirrorRows(root, path.string());

    auto* runtime = GameObject::Create("FirebaseRemoteConfigRuntime");
    runtime->AddComponent<FirebaseRemoteConfigRuntime>()->adPlacements = PlacementRows(root, path.string());
    runtime->AddComponent<AdPlacementRemoteConfigViewer>();
}

void InstallMenuPanelSwitches() {
    // The hook captures nothing and can be set before the handler exists. Only the Missing state
    // is turned into 1; in other states the value passes through as read, including a 0.
    Panels_Handler::remoteInt = [](const std::string& placement) {
        const RemoteInt value = FirebaseRemoteConfigHandler::ReadInt(placement);
        return value.state == RemoteInt::State::Missing ? 1 : value.value;
    };
}
