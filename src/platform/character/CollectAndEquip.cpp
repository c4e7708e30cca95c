/*
 * Turns touched pickups into owned weapons and puts one of them in hand. A touch leads to Collect,
 * then EquipByHand, which records the weapon under its name, then Equip, which shows its model and
 * copies its numbers into the shared gun. Unarm undoes the last step but keeps the owned list.
 */
#include "platform/character/CollectAndEquip.h"

#include "platform/character/HitScanGun.h"
#include "platform/core/FieldTable.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

void WeaponCollectable::OnTriggerEnter(Collider& other) {
    if (!collectOnTouch) return;
    // The collider may sit on a child, so the search starts from its rigidbody's object when there
    // is one.
    GameObject* toucher = other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : other.gameObject();
    if (auto* taker = toucher->GetComponentInParent<CollectAndEquip>()) taker->Collect(*this);
}

void CollectAndEquip::Collect(WeaponCollectable& item) {
    if (item.hideOnCollect) item.gameObject()->SetActive(false);
    onCollected.Invoke(item.weaponName);
    EquipByHand(item);
}

void CollectAndEquip::EquipByHand(const WeaponCollectable& item) {
    bool known = false;
    for (const Owned& o : owned_) known = known || o.name == item.weaponName;
    // A name already owned keeps its first entry, and the pickup only equips it again.
    if (!known) owned_.push_back({item.weaponName, item.damage, item.fireRate, item.range, item.weaponModel});
    Equip(item.weaponName);
}

bool CollectAndEquip::Equip(const std::string& name) {
    const Owned* chosen = nullptr;
    for (const Owned& o : owned_)
        if (o.name == name) chosen = &o;
    // An unknown name changes nothing: the weapon in hand stays.
    if (!chosen) return false;
    for (const Owned& o : owned_)
        if (o.model) o.model->SetActive(&o == chosen);
    if (HitScanGun* g = gun.Get()) {
        g->damage = chosen->damage;
        g->fireRate = chosen->fireRate;
        g->range = chosen->range;
        g->SetEnabled(true);
    }
    current_ = name;
    onEquipped.Invoke(current_);
    return true;
}

void CollectAndEquip::Unarm() {
    for (const Owned& o : owned_)
        if (o.model) o.model->SetActive(false);
    if (HitScanGun* g = gun.Get()) g->SetEnabled(false);
    current_.clear();
    // Listeners receive an empty name when the hands are bare.
    onEquipped.Invoke(current_);
}

void CollectAndEquip::RemoveWeapons() {
    // Must come before the clear, because Unarm finds the models to hide through owned_.
    Unarm();
    owned_.clear();
}

void WeaponCollectable::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(weaponName);
    t.Copied(damage);
    t.Copied(fireRate);
    t.Copied(range);
    t.Copied(weaponModel);
    t.Copied(collectOnTouch);
    t.Copied(hideOnCollect);
}

void CollectAndEquip::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(gun);
    t.Copied(onEquipped);
    t.Copied(onCollected);
}
