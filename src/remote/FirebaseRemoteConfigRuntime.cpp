/*
 * Drives the remote settings through one asynchronous chain: register the row defaults, fetch,
 * activate, copy the answers into the rows, then notify FireBaseInitializer. The rows in
 * adPlacements are the shared state that the lookups read, so later reads never go to the service.
 * Two flags mark progress: initialized is set when the chain starts, isRemoteInitialized once the
 * rows hold applied values.
 */
#include "remote/FirebaseRemoteConfigRuntime.h"

#include <nlohmann/json.hpp>

#include <map>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/RemoteConfigService.h"
#include "remote/FireBaseInitializer.h"

// The first instance keeps the place and survives scene changes. A later one destroys its whole
// game object, so anything else on that object goes with it.
void FirebaseRemoteConfigRuntime::Awake() {
    if (Instance) {
        Destroy(gameObject());
        return;
    }
    Instance = Ref<FirebaseRemoteConfigRuntime>(this);
    DontDestroyOnLoad(gameObject());
}

void FirebaseRemoteConfigRuntime::Start() {
    if (fetchOnStart) InitializeRemoteConfig();
}

void FirebaseRemoteConfigRuntime::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show([this](Fields& out) {
        out["fetchOnStart"] = fetchOnStart;
        out["initialized"] = initialized;
        out["isRemoteInitialized"] = isRemoteInitialized;
        Fields rows = Fields::array();
        for (const auto& row : adPlacements)
        rows.push_back({{"placement", std::string(AdPlacementName(row.placement))},
        {"defaultValue", row.defaultValue},
        {"runtimeValue", row.runtimeValue}});
        out["adPlacements"] = std::move(rows);
    });
    t.Copied(adPlacements);
    t.Copied(fetchOnStart);
    t.Copied(initialized);
    t.Copied(isRemoteInitialized);
}

// Linear search in which the first matching row wins. Unlike Lookup it does not wait for the
// values to be applied, so an early call returns whatever runtimeValue the row holds at that
// moment.
std::string FirebaseRemoteConfigRuntime::GetValue(const std::string& placement) const {
    for (const auto& row : adPlacements)
        if (AdPlacementName(row.placement) == placement) return row.runtimeValue;
    return "";
}

std::optional<std::string> FirebaseRemoteConfigRuntime::Lookup(const std::string& placement) const {
    if (!isRemoteInitialized) return std::nullopt;
    for (const auto& row : adPlacements)
        if (AdPlacementName(row.placement) == placement) return row.runtimeValue;
    return std::nullopt;
}

void FirebaseRemoteConfigRuntime::InitializeRemoteConfig() {
    if (initialized) return;
    // Set before the asynchronous call, so a second call made while the first is still pending
    // returns at once.
    initialized = true;
    std::map<std::string, ConfigDefault> defaults;
    // If two rows share a placement, the later default is the one registered.
    for (const auto& row : adPlacements) defaults[std::string(AdPlacementName(row.placement))] = row.defaultValue;
    Ref<FirebaseRemoteConfigRuntime> self(this);
    RemoteConfigService::SetDefaults(defaults, [self] {
        if (self) self->FetchRemote();
    });
}

void FirebaseRemoteConfigRuntime::FetchRemote() {
    Ref<FirebaseRemoteConfigRuntime> self(this);
    // A failed fetch still goes on: the service then answers the active or default values.
    RemoteConfigService::Fetch(0, [self](TaskOutcome) {
        RemoteConfigService::Activate([self](bool) {
            if (!self) return;
            // The order matters: Lookup answers nothing until the flag is set, so the rows are
            // filled first, and OnFireBase comes last so that anything it triggers can already
            // read them.
            self->ApplyValues();
            self->isRemoteInitialized = true;
            if (FireBaseInitializer::Instance) FireBaseInitializer::Instance->OnFireBase();
        });
    });
}

std::string FirebaseRemoteConfigRuntime::ServiceText(const RuntimeAdPlacementValue& row) {
    const std::string text = RemoteConfigService::GetValue(std::string(AdPlacementName(row.placement))).StringValue();
    return text.empty() ? row.defaultValue : text;
}

void FirebaseRemoteConfigRuntime::ApplyValues() {
    for (auto& row : adPlacements) {
        const std::string name(AdPlacementName(row.placement));
        const std::string text = RemoteConfigService::GetValue(name).StringValue();
        if (text.empty()) {
            Debug::Log("RemoteConfig [" + name + "] = " + row.runtimeValue + "   Null");
            // An empty answer counts as no value, so a row ends up empty only when its own default
            // is empty.
            row.runtimeValue = row.defaultValue;
        } else {
            row.runtimeValue = text;
        }
        Debug::Log("RemoteConfig [" + name + "] = " + row.runtimeValue);
    }
}

void FirebaseRemoteConfigRuntime::ReplaceDefault(const std::string& placement, const std::string& text) {
    for (auto& row : adPlacements) {
        if (AdPlacementName(row.placement) != placement) continue;
        // Stored before ServiceText runs, because that falls back to this field. With "2" replaced
        // by "3", an empty service answer gives "3", while an answer of "5" stays "5".
        row.defaultValue = text;
        if (isRemoteInitialized) row.runtimeValue = ServiceText(row);
    }
}
