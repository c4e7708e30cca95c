#pragma once
// The runtime placement table: one row per advert placement with its shipped default. At
// start it registers the defaults, fetches and activates once, and from then on answers the
// value in force for a placement. Its first finished fetch starts the device check of
// FireBaseInitializer. Kept for the whole run.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "remote/RemoteInt.h"
#include "shared/AdPlacement.h"

struct RuntimeAdPlacementValue {
    AdPlacement placement = AdPlacement::profile_sel_ad_1;
    std::string defaultValue = "2";
    std::string remoteValue;
    std::string runtimeValue;
};

class FirebaseRemoteConfigRuntime : public Behaviour {
    TT_COMPONENT(FirebaseRemoteConfigRuntime)
    void ListFields(FieldTable& t) override;
    static inline Ref<FirebaseRemoteConfigRuntime> Instance;

    std::vector<RuntimeAdPlacementValue> adPlacements;
    bool fetchOnStart = true;
    bool initialized = false;
    bool isRemoteInitialized = false;

    void Awake() override;
    void Start() override;

    // The value in force for a placement name; empty when no row has it.
    std::string GetValue(const std::string& placement) const;
    // Nothing until the values are applied, or when no row has the placement.
    std::optional<std::string> Lookup(const std::string& placement) const;
    RemoteInt GetInt(const std::string& placement) const { return ParseRemoteInt(Lookup(placement), placement); }

    void InitializeRemoteConfig();
    void FetchRemote();
    void ApplyValues();

    // A new in-app default for a placement: the rows take it, and once applied a row whose
    // value is not a fetched one follows it.
    void ReplaceDefault(const std::string& placement, const std::string& text);

  private:
    static std::string ServiceText(const RuntimeAdPlacementValue& row);
};
