#pragma once
// The kept remote-configuration and analytics objects of the boot scene.

// Adds them, with the placement defaults of data/remote-defaults.json and the analytics
// settings of data/analytics.json.
void AddRemoteConfigObjects();

// Lets the remote values switch menu panels off. A placement nobody configured (a start
// straight into the menu has no remote objects) keeps its panel.
void InstallMenuPanelSwitches();
