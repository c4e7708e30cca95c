/*
 * Ties the shared shop to a vector of GunInfo. The overrides give ItemSelection access to the
 * fields here, and the gun-named methods only forward to the base, so the behaviour itself is
 * changed there or through the style.
 */
#pragma once
// The gun shop: guns past the first arrive later, so a locked one shows only "coming soon".
#include <vector>

#include "menus/ItemSelection.h"
#include "progress/EntryRecords.h"

class GunSelection : public ItemSelection {
    TT_COMPONENT(GunSelection)
    void ListFields(FieldTable& t) override;
    static inline Ref<GunSelection> Instance;
    std::vector<GunInfo> guns;
    Ref<GameObject> GunsMainObject;
    Ref<ParticleSystem> gunParticle;
    int selectedGunIndex = 0;
    Ref<GameObject> currentGun;
    int totalGunsUnlockedWithCoins = 0;

    GunSelection();
    void Awake() override;

    void SelectNextGun() { SelectNext(); }
    void SelectPreviousGun() { SelectPrevious(); }
    void SelectGun(int index) { Select(index); }
    void UnlockGun() { Unlock(); }
    void UnlockGunWithAd() { UnlockWithAd(); }
    void UseTheGun() { Use(); }
    void LoadUnlockedGuns() { LoadUnlocked(); }
    void SaveUnlockedGuns() { SaveUnlocked(); }
    void UnlockAllGuns() { UnlockAll(); }

    int Count() const override { return static_cast<int>(guns.size()); }
    Facts At(int index) const override;
    // Returned by reference because the base moves the selection by assigning to it.
    int& Selected() override { return selectedGunIndex; }
    int Selected() const override { return selectedGunIndex; }
    Ref<GameObject>& Current() override { return currentGun; }
    ParticleSystem* Particle() const override { return gunParticle.Get(); }
    GameObject* PreviewStand() const override { return GunsMainObject.Get(); }

protected:
    // The index is not checked here; the base passes only loop indices below Count() or a
    // selection it has tested with Valid().
    void SetUnlocked(int index, bool unlocked) override { guns[static_cast<size_t>(index)].unlocked = unlocked; }
    // front() on an empty vector is undefined, so Start calls this only when Count() is above 0.
    void MarkFirst() override { guns.front().isFirstGun = true; }
    void Confirm() override;
};
