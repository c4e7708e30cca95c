#pragma once
// Weapons picked up from the world. A WeaponCollectable is a trigger pickup naming a weapon
// and its stats; a character's CollectAndEquip takes it on touch (or by hand, from a weapon
// wheel), remembers it, shows its model and sets the character's gun to its stats.
#include <string>
#include <vector>

#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class HitScanGun;

class WeaponCollectable : public Behaviour {
    TT_COMPONENT(WeaponCollectable)
    void ListFields(FieldTable& t) override;
    std::string weaponName = "Pistol";
    int damage = 25;
    float fireRate = 6;
    float range = 120;
    Ref<GameObject> weaponModel;  // optional: the model shown in the hand once equipped
    bool collectOnTouch = true;
    bool hideOnCollect = true;    // the pickup disappears from the world

    void OnTriggerEnter(Collider& other) override;
};

class CollectAndEquip : public Behaviour {
    TT_COMPONENT(CollectAndEquip)
    void ListFields(FieldTable& t) override;
    struct Owned {
        std::string name;
        int damage = 0;
        float fireRate = 0, range = 0;
        Ref<GameObject> model;
    };
    Ref<HitScanGun> gun;
    EventList<const std::string&> onEquipped;   // the weapon name; empty when unarmed
    EventList<const std::string&> onCollected;  // a pickup taken from the world

    // Takes the pickup (once per weapon name; a second one of the same kind just re-equips).
    void Collect(WeaponCollectable& item);
    // Takes the weapon into the hand without picking anything up (a weapon wheel).
    void EquipByHand(const WeaponCollectable& item);
    // Equips an owned weapon by name; false when it is not owned.
    bool Equip(const std::string& name);
    // Hides every weapon model and puts the gun away (it stays owned).
    void Unarm();
    // Forgets every weapon.
    void RemoveWeapons();

    const std::vector<Owned>& weapons() const { return owned_; }
    const std::string& current() const { return current_; }

private:
    std::vector<Owned> owned_;
    std::string current_;
};
