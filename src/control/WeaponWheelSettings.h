#pragma once
// The weapons a walking character carries and picks on the weapon wheel: each one's model in
// the hand, its holstered copy on the body and the pickup that equips it. Picking one plays
// the draw, then swaps the models and equips it; going unarmed holsters everything.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Animator;
class CollectAndEquip;
class WeaponCollectable;

struct Weapons {
    std::string weaponName;
    Ref<GameObject> weaponObj;   // in the hand
    Ref<GameObject> holsterObj;  // on the body; may be empty
    std::string animName = "GetWeapon";
    Ref<WeaponCollectable> equipCollectable;
};

class WeaponWheelSettings : public Behaviour {
    TT_COMPONENT(WeaponWheelSettings)
    void ListFields(FieldTable& t) override;
    std::vector<Weapons> weaponsCollectAble;
    Ref<CollectAndEquip> collectShooterMeleeControl;
    Ref<Animator> animator;  // the character's; the draw plays on it
    int startWeapon = -1;    // in hand when the character first appears

    static constexpr float kDrawSeconds = 0.55f;

    void Awake() override { carried_ = startWeapon; }
    void OnEnable() override;
    void OnDisable() override;

    void OnCollectWeapon(int index);
    void UnArmed();
    void HideAllWeapons();
    void PlayWeaponAnim();
    void RemoveWeapons();

    // The weapon in hand once the draw is over; -1 unarmed.
    int drawn() const { return drawn_; }

private:
    Routine DrawAfterDelay(int index, int generation);
    void Draw(int index);
    void ShowCard() const;

    int drawn_ = -1;
    int carried_ = -1;    // put away while the character is hidden, back in hand when it returns
    int generation_ = 0;  // bumped by going unarmed: draws started before it are dropped
};
