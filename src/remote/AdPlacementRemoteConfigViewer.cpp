/*
 * Compares the placement enum with what the remote-configuration service holds, in two lists. One
 * has a row per placement, built when the component wakes and later refilled in place; the other
 * is rebuilt by each discovery from the service's own keys. F9 runs the check, the discovery and
 * the log output in that order, while CallOperation runs single operations by name. The placement
 * rows must exist before a check, which only walks the rows already there.
 */
#include "remote/AdPlacementRemoteConfigViewer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PersistentData.h"
#include "remote/FirebaseRemoteConfigHandler.h"
#include "remote/FirebaseRemoteConfigRuntime.h"

namespace {
constexpr Color kLive{0, 1, 0};
constexpr Color kBlank{1, 0.7f, 0};
constexpr Color kMissing{1, 0.3f, 0.3f};
constexpr Color kUnknownKey{1, 0.5f, 0};
constexpr Color kEmptyKey{0.6f, 0.6f, 0.6f};

Fields ColorJson(const Color& c) { return Fields::array({c.r, c.g, c.b}); }

bool IsPlacementName(const std::string& key) {
    return std::find(kAdPlacementNames.begin(), kAdPlacementNames.end(), key) != kAdPlacementNames.end();
}
}  // namespace

void AdPlacementRemoteConfigViewer::Update() {
    if (!Input::GetKeyDown(KeyCode::F9)) return;
    FetchAndValidate();
    DiscoverServerKeys();
    LogLists();
}

bool AdPlacementRemoteConfigViewer::CallOperation(std::string_view name) {
    if (name == "PopulateEnumList") PopulateEnumList();
    else if (name == "FetchRemoteValues") FetchRemoteValues();
    else if (name == "FetchAndValidate") FetchAndValidate();
    else if (name == "DiscoverServerKeys") DiscoverServerKeys();
    else if (name == "ExportToJson") ExportToJson();
    else return false;
    return true;
}

void AdPlacementRemoteConfigViewer::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show([this](Fields& out) {
        Fields rows = Fields::array();
        for (const auto& p : placements)
        rows.push_back({{"placement", std::string(AdPlacementName(p.placement))},
        {"defaultValue", p.defaultValue},
        {"remoteValue", p.remoteValue},
        {"status", p.status},
        {"statusColor", ColorJson(p.statusColor)}});
        out["placements"] = std::move(rows);
        Fields keys = Fields::array();
        for (const auto& k : serverDiscoveryList)
        keys.push_back({{"keyName", k.keyName},
        {"value", k.value},
        {"enumStatus", k.enumStatus},
        {"rowColor", ColorJson(k.rowColor)}});
        out["serverDiscoveryList"] = std::move(keys);
    });
    t.Copied(placements);
    t.Copied(serverDiscoveryList);
}

// Starts over with one row per enum value: status is "Unknown" again, default texts are empty and
// the discovered keys are dropped. The cast needs the enum values to run from 0 to
// kAdPlacementCount - 1 without gaps.
void AdPlacementRemoteConfigViewer::PopulateEnumList() {
    placements.clear();
    serverDiscoveryList.clear();
    for (int i = 0; i < kAdPlacementCount; ++i) {
        AdPlacementRemoteValue row;
        row.placement = static_cast<AdPlacement>(i);
        row.remoteValue = "Not Fetched";
        placements.push_back(row);
    }
}

// Takes the values from the handler's mirror table, which returns them in lower case, so "True"
// shows as "true". With no handler, or for a key the table lacks, the row gets empty text. Status
// and colour stay as they were.
void AdPlacementRemoteConfigViewer::FetchRemoteValues() {
    for (auto& row : placements) {
        std::optional<std::string> value;
        if (FirebaseRemoteConfigHandler::Instance)
            value = FirebaseRemoteConfigHandler::Instance->GetRemoteDataValueByString(
                std::string(AdPlacementName(row.placement)));
        row.remoteValue = value.value_or("");
    }
    Debug::Log("AdPlacement Remote Config values updated.");
}

// Asks the service directly instead of the mirror table. It starts no fetch and judges the values
// held at this moment.
void AdPlacementRemoteConfigViewer::FetchAndValidate() {
    const std::vector<std::string> serverKeys = RemoteConfigService::Keys();
    for (auto& row : placements) {
        const std::string name(AdPlacementName(row.placement));
        const ConfigValue value = RemoteConfigService::GetValue(name);
        row.remoteValue = value.StringValue();
        // Without a runtime table or a matching entry the row keeps its earlier default.
        if (FirebaseRemoteConfigRuntime::Instance)
            for (const auto& r : FirebaseRemoteConfigRuntime::Instance->adPlacements)
                if (r.placement == row.placement) row.defaultValue = r.defaultValue;
        const bool onServer = std::find(serverKeys.begin(), serverKeys.end(), name) != serverKeys.end();
        if (value.StringValue().empty())
            Debug::LogWarning("[RemoteConfig] Key '" + name + "' is blank. Source: " + ValueSourceName(value.Source()));
        // Absence is tested first: a key that is both unlisted and blank is reported as missing,
        // not as live but blank.
        if (!onServer) {
            row.status = "❌ MISSING ON DASHBOARD";
            row.statusColor = kMissing;
        } else if (value.StringValue().empty()) {
            row.status = "⚠️ LIVE BUT BLANK (Manager Error)";
            row.statusColor = kBlank;
        } else if (value.Source() == ValueSource::RemoteValue) {
            row.status = "✅ LIVE & HAS VALUE";
            row.statusColor = kLive;
        }
    }
}

void AdPlacementRemoteConfigViewer::DiscoverServerKeys() {
    serverDiscoveryList.clear();
    for (const auto& key : RemoteConfigService::Keys()) {
        const ConfigValue value = RemoteConfigService::GetValue(key);
        // The key list can hold entries whose value was not supplied remotely; those are skipped
        // and not counted as found.
        if (value.Source() != ValueSource::RemoteValue) continue;
        ServerKeyData row;
        row.keyName = key;
        row.value = value.StringValue();
        const bool matched = IsPlacementName(key);
        row.enumStatus = matched ? "MATCHED: In Enum" : "MISSING: Not in Enum!";
        row.rowColor = matched ? kLive : kUnknownKey;
        // Blankness adds to the match text but replaces its colour: a known key without a value
        // reads "MATCHED: In Enum (EMPTY VALUE)" in kEmptyKey.
        if (row.value.empty()) {
            row.enumStatus += " (EMPTY VALUE)";
            row.rowColor = kEmptyKey;
        }
        serverDiscoveryList.push_back(row);
    }
    Debug::Log("Discovery complete. Found " + std::to_string(serverDiscoveryList.size()) + " keys on server.");
}

// Exports from the runtime's table, not from the rows shown here, so no check has to run first.
// The ordered JSON type keeps the table's order. Without a runtime instance the file holds an
// empty object.
void AdPlacementRemoteConfigViewer::ExportToJson() {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    if (FirebaseRemoteConfigRuntime::Instance)
        for (const auto& row : FirebaseRemoteConfigRuntime::Instance->adPlacements)
            doc[std::string(AdPlacementName(row.placement))] = row.defaultValue;
    const auto path = PersistentData::Root() / "remote-config-export.json";
    if (WriteFileAtomically(path, doc.dump(2) + "\n")) Debug::Log("Placement defaults exported to " + path.string());
    else Debug::LogError("Could not write " + path.string());
}

void AdPlacementRemoteConfigViewer::LogLists() const {
    for (const auto& row : placements)
        Debug::Log("Placement " + std::string(AdPlacementName(row.placement)) + " = \"" + row.remoteValue + "\" " +
                   row.status);
    for (const auto& key : serverDiscoveryList)
        Debug::Log("Server key " + key.keyName + " = \"" + key.value + "\" " + key.enumStatus);
}
