/*
 * Turns the device's memory size into a tier and adapts the scene to it. On Awake the configurator
 * publishes itself, detects the tier and then applies it; each RamExtension copies that tier in
 * its own Start and raises the matching event. The extension therefore depends on the
 * configurator's Awake having run before.
 */
#include "boot/RamBasedConfigurator.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Device.h"
#include "progress/SaveData.h"

const char* RamTierName(RamTier tier) {
    switch (tier) {
        case RamTier::Low: return "Low";
        case RamTier::Mid: return "Mid";
        case RamTier::High: return "High";
    }
    // Reached only by a value outside the cases above.
    return "High";
}

// Rounding comes before the tier choice and shifts its limits: 3584 MB is 3.5, which rounds to 4
// and lands in Mid, while 5632 MB is 5.5, which rounds to 6 and lands in High.
int RamBasedConfigurator::GigabytesOf(int megabytes) {
    return static_cast<int>(std::nearbyint(static_cast<double>(megabytes) / 1024.0));
}

RamTier RamBasedConfigurator::TierOf(int gigabytes) {
    if (gigabytes < 4) return RamTier::Low;
    if (gigabytes < 6) return RamTier::Mid;
    return RamTier::High;
}

void RamBasedConfigurator::Awake() {
    Instance = Ref<RamBasedConfigurator>(this);
    // Must precede ApplySettings, which would otherwise act on the default High tier.
    DetectRamTier();
    ApplySettings();
}

void RamBasedConfigurator::DetectRamTier() {
    deviceRamGB_ = GigabytesOf(Device::SystemMemoryMB());
    // The size is recorded only when a save record exists; the tier is worked out either way.
    if (SaveData::Instance) SaveData::Instance->Ram = deviceRamGB_;
    currentTier = TierOf(deviceRamGB_);
}

void RamBasedConfigurator::Apply(const std::vector<Ref<GameObject>>& list, bool active) {
    for (const auto& go : list)
        if (go) go->SetActive(active);
}

// Lists are not cumulative: an object to be hidden on both Low and Mid must be in both. Objects go
// off before the event, so a listener can switch one back on.
void RamBasedConfigurator::ApplySettings() {
    switch (currentTier) {
        case RamTier::Low: Apply(lowRamDisable, false); lowRamEvent.Invoke(); break;
        case RamTier::Mid: Apply(midRamDisable, false); midRamEvent.Invoke(); break;
        case RamTier::High: Apply(highRamDisable, false); highRamEvent.Invoke(); break;
    }
    Debug::Log("[RAM CONFIG] " + std::to_string(deviceRamGB_) + " GB → " + RamTierName(currentTier));
}

void RamBasedConfigurator::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("deviceRamGB", deviceRamGB_);
    t.Show("currentTier", [this] { return RamTierName(currentTier); });
    t.Copied(lowRamDisable);
    t.Copied(midRamDisable);
    t.Copied(highRamDisable);
    t.Copied(lowRamEvent);
    t.Copied(midRamEvent);
    t.Copied(highRamEvent);
}

void RamExtension::Start() {
    // With no configurator no event is raised, and currentTier keeps its earlier value.
    if (!RamBasedConfigurator::Instance) {
        Debug::LogWarning("RamExtension: no memory tier configurator in the scene; nothing to adapt");
        return;
    }
    currentTier = RamBasedConfigurator::Instance->currentTier;
    switch (currentTier) {
        case RamTier::Low: onLowRam.Invoke(); break;
        case RamTier::Mid: onMidRam.Invoke(); break;
        case RamTier::High: onHighRam.Invoke(); break;
    }
}

void RamExtension::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("currentTier", [this] { return RamTierName(currentTier); });
    t.Copied(onLowRam);
    t.Copied(onMidRam);
    t.Copied(onHighRam);
    t.Copied(currentTier);
}
