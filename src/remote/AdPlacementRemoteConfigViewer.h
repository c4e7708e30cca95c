#pragma once
// The designers' check of the placement keys: which placements have a live remote value,
// which are blank or missing on the dashboard, and which dashboard keys match no placement.
// F9 in the running game (or `call` from a script) validates and lists them in the log; the
// lists also show in the tree dump.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "shared/AdPlacement.h"

struct AdPlacementRemoteValue {
    AdPlacement placement = AdPlacement::profile_sel_ad_1;
    std::string defaultValue;
    std::string remoteValue;
    std::string status = "Unknown";
    Color statusColor = Color::white();
};

struct ServerKeyData {
    std::string keyName;
    std::string value;
    std::string enumStatus;
    Color rowColor = Color::white();
};

class AdPlacementRemoteConfigViewer : public Behaviour {
    TT_COMPONENT(AdPlacementRemoteConfigViewer)
    void ListFields(FieldTable& t) override;
    std::vector<AdPlacementRemoteValue> placements;
    std::vector<ServerKeyData> serverDiscoveryList;

    void Awake() override { PopulateEnumList(); }
    void Update() override;
    bool CallOperation(std::string_view name) override;

    void PopulateEnumList();
    void FetchRemoteValues();
    void FetchAndValidate();
    void DiscoverServerKeys();
    // Writes the placements with their shipped defaults as a remote-config.json, ready to
    // load onto the dashboard, into the data folder.
    void ExportToJson();

  private:
    void LogLists() const;
};
