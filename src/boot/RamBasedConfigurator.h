#pragma once
// Sorts the device into a memory tier at start (under 4 GB Low, 4-5 Mid, 6 and up High),
// switches off the tier's list of heavy scene objects and raises the tier's event.
// RamExtension lets other objects react to the tier once it is known.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "shared/GameTypes.h"

const char* RamTierName(RamTier tier);

class RamBasedConfigurator : public Behaviour {
    TT_COMPONENT(RamBasedConfigurator)
    void ListFields(FieldTable& t) override;
    static inline Ref<RamBasedConfigurator> Instance;
    RamBasedConfigurator() = default;

    RamTier currentTier = RamTier::High;
    std::vector<Ref<GameObject>> lowRamDisable, midRamDisable, highRamDisable;
    EventList<> lowRamEvent, midRamEvent, highRamEvent;

    void Awake() override;
    void DetectRamTier();
    void ApplySettings();
    static void Apply(const std::vector<Ref<GameObject>>& list, bool active);

    int deviceRamGB() const { return deviceRamGB_; }
    // Whole gigabytes of a memory size in megabytes, halves to the even number.
    static int GigabytesOf(int megabytes);
    static RamTier TierOf(int gigabytes);

private:
    int deviceRamGB_ = 0;
};

class RamExtension : public Behaviour {
    TT_COMPONENT(RamExtension)
    void ListFields(FieldTable& t) override;

    EventList<> onLowRam, onMidRam, onHighRam;
    RamTier currentTier = RamTier::High;

    void Start() override;
};
