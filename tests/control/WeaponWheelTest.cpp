/*
 * Tests the weapon wheel: delayed draws, holsters, the selection cards and the change of
 * character. Picks go through gm, which marks the card at once and passes the pick to the wheel of
 * the current character; the weapon itself appears after a delay. The tests depend on that delay
 * being longer than 0.3 s and no longer than 0.6 s. A last test, which borrows just the fixture,
 * checks how the aim pose blends.
 */
#include <gtest/gtest.h>

#include "control/WeaponWheelSettings.h"
#include "gameplay/GameManager.h"
#include "platform/character/CollectAndEquip.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

namespace {
// A character with three weapons; the second has no holster.
class WeaponWheel : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneManager::ClearRegistry();
        SceneManager::Register("Here", 0, [] {});
        engine->LoadFirstScene("Here");
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        for (int c = 0; c < 2; ++c) wheels[c] = Character("Character" + std::to_string(c + 1));
        // Both characters are fully built, then the second is hidden, so play starts with the
        // first.
        GameObject::Find("Character2")->SetActive(false);
        gm->currentPlayer = Ref<GameObject>(GameObject::Find("Character1"));
        // Four cards for three weapons: card 0 stands for unarmed, and weapon i lights card i + 1.
        for (int k = 0; k < 4; ++k) {
            auto* sel = GameObject::Create("Sel" + std::to_string(k));
            auto* unsel = GameObject::Create("Unsel" + std::to_string(k));
            gm->wheelButtons.push_back({Ref<GameObject>(sel), Ref<GameObject>(unsel)});
        }
        // Runs one frame so that the components have started before a test picks anything.
        Step();
    }
    // Builds one character with hands, a wheel and its three weapons. The object names carry the
    // character's name, so the two sets don't clash.
    WeaponWheelSettings* Character(const std::string& name) {
        auto* model = GameObject::Create(name);
        auto* hands = model->AddComponent<CollectAndEquip>();
        auto* wheel = model->AddComponent<WeaponWheelSettings>();
        wheel->collectShooterMeleeControl = Ref<CollectAndEquip>(hands);
        for (int i = 0; i < 3; ++i) {
            Weapons w;
            w.weaponName = "Gun" + std::to_string(i);
            w.weaponObj = Ref<GameObject>(GameObject::Create(name + "Hand" + std::to_string(i), model->transform()));
            w.weaponObj->SetActive(false);
            // Weapon 1 keeps an empty holster reference, the case in which drawing or putting away
            // has nothing to show.
            if (i != 1) w.holsterObj = Ref<GameObject>(GameObject::Create(name + "Holster" + std::to_string(i), model->transform()));
            auto* pickup = GameObject::Create(name + "Pickup" + std::to_string(i))->AddComponent<WeaponCollectable>();
            pickup->weaponName = w.weaponName;
            // The pickup shares the weapon's name and hand model, which is how equipping it makes
            // that model appear and that name current.
            pickup->weaponModel = w.weaponObj;
            w.equipCollectable = Ref<WeaponCollectable>(pickup);
            wheel->weaponsCollectAble.push_back(w);
        }
        return wheel;
    }
    // Picks the holster or the hand model; a weapon without a holster reads as not shown.
    bool Shown(const Weapons& w, bool holster) const {
        const Ref<GameObject>& go = holster ? w.holsterObj : w.weaponObj;
        return go && go->activeSelf();
    }
    bool CardSelected(int k) const { return gm->wheelButtons[static_cast<size_t>(k)].selectedCard->activeSelf(); }
    GameManager* gm = nullptr;
    WeaponWheelSettings* wheels[2] = {};
};

TEST_F(WeaponWheel, OfTwoQuickPicksBothDrawInOrderAndTheLastWins) {
    WeaponWheelSettings* wheel = wheels[0];
    gm->SelectWeapon(0);
    Simulate(0.3f);
    // The second pick comes 0.3 s after the first, while the first draw is still waiting.
    gm->SelectWeapon(2);
    EXPECT_TRUE(CardSelected(3)) << "the card follows the last pick at once";
    Simulate(0.3f);
    // 0.6 s after the first pick but 0.3 s after the second, so just the first has landed. Another
    // 0.3 s brings the second.
    EXPECT_EQ(wheel->drawn(), 0) << "the first draw still lands";
    EXPECT_EQ(wheel->collectShooterMeleeControl->current(), "Gun0");
    Simulate(0.3f);
    EXPECT_EQ(wheel->drawn(), 2);
    EXPECT_EQ(wheel->collectShooterMeleeControl->current(), "Gun2");
    // The hand model of the earlier weapon must be hidden again, or two guns would be held at
    // once.
    EXPECT_FALSE(Shown(wheel->weaponsCollectAble[0], false));
    EXPECT_TRUE(Shown(wheel->weaponsCollectAble[2], false));
}

TEST_F(WeaponWheel, HolstersShowExceptTheDrawnOnesAndAWeaponWithoutOneLeavesThemAlone) {
    const auto& w = wheels[0]->weaponsCollectAble;
    gm->SelectWeapon(2);
    Simulate(0.6f);
    EXPECT_TRUE(Shown(w[0], true));
    EXPECT_FALSE(Shown(w[2], true)) << "the drawn weapon leaves its holster";
    gm->SelectWeapon(1);  // no holster of its own
    Simulate(0.6f);
    EXPECT_TRUE(Shown(w[0], true));
    // Holster 2 fills when its weapon leaves the hand, even though the weapon now drawn has none.
    EXPECT_TRUE(Shown(w[2], true)) << "the rifle went back to its holster";
    EXPECT_TRUE(Shown(w[1], false));
}

TEST_F(WeaponWheel, GoingUnarmedOrHidingTheCharacterCancelsAPendingDraw) {
    WeaponWheelSettings* wheel = wheels[0];
    gm->SelectWeapon(2);
    Simulate(0.3f);
    gm->UnArmed();
    // 0.8 s after the pick, well past the time at which the draw would have landed.
    Simulate(0.5f);
    // -1 means no weapon is drawn.
    EXPECT_EQ(wheel->drawn(), -1);
    EXPECT_FALSE(Shown(wheel->weaponsCollectAble[2], false));
    EXPECT_TRUE(Shown(wheel->weaponsCollectAble[2], true));
    EXPECT_TRUE(CardSelected(0));

    gm->SelectWeapon(0);
    Simulate(0.6f);
    // Weapon 0 is in hand and weapon 2 is on its way when the character is hidden 0.2 s later.
    gm->SelectWeapon(2);
    Simulate(0.2f);
    wheel->gameObject()->SetActive(false);  // into a car
    // Checks each model's own flag, so the models must be switched off themselves and not merely
    // hidden with their parent.
    for (const Weapons& w : wheel->weaponsCollectAble) EXPECT_FALSE(Shown(w, false));
    wheel->gameObject()->SetActive(true);  // out again: the weapon that was in hand comes back
    Simulate(0.6f);
    // 0.6 s would have been enough for the pending pick, so a result of 0 shows that it was
    // dropped and the held weapon restored.
    EXPECT_EQ(wheel->drawn(), 0);
}

TEST_F(WeaponWheel, AWeaponBeyondTheListIsIgnored) {
    gm->SelectWeapon(0);
    Simulate(0.6f);
    // 3 is the first index past the list, -1 would map to the unarmed card if it got through, and
    // 99 is far outside. Both the weapon and the card have to stay as they were.
    for (int bad : {3, -1, 99}) {
        gm->SelectWeapon(bad);
        Simulate(0.6f);
        EXPECT_EQ(wheels[0]->drawn(), 0) << bad;
        EXPECT_TRUE(CardSelected(1)) << bad;
    }
}

TEST_F(WeaponWheel, ACharacterChangeKeepsTheNewCharactersWheel) {
    // The new character shows before the old one is hidden, as the spawner does it.
    wheels[1]->gameObject()->SetActive(true);
    gm->currentPlayer = Ref<GameObject>(wheels[1]->gameObject());
    // Hiding the old character comes last, so it must not clear a reference that already names the
    // new wheel.
    wheels[0]->gameObject()->SetActive(false);
    // No frame has run since the switch, so the change must take effect during activation itself.
    EXPECT_EQ(gm->currentPlayerWeaponWheel.Get(), wheels[1]);
    gm->SelectWeapon(2);
    Simulate(0.6f);
    EXPECT_EQ(wheels[1]->drawn(), 2);
    // The pick must reach the current character alone; the hidden one stays unarmed.
    EXPECT_EQ(wheels[0]->drawn(), -1);
}
}  // namespace

#include "control/ShootingController.h"
#include "platform/anim/MultiAimConstraint.h"

namespace {
TEST_F(WeaponWheel, TheAimPoseEasesInTowardsTheAimPointAndBackToIdle) {
    auto* shooter = GameObject::Create("Shooter");
    auto* aim = shooter->AddComponent<MultiAimConstraint>();
    auto* shooting = shooter->AddComponent<ShootingController>();
    // Keeps real input out, so the GetInput calls below alone decide whether the character aims.
    shooting->readInput = false;
    shooting->aimController = Ref<MultiAimConstraint>(aim);
    shooting->aimTarget = Ref<Transform>(GameObject::Create("Aim")->transform());
    shooting->idleTarget = Ref<Transform>(GameObject::Create("Idle")->transform());
    // Called once; the aim has to hold through the following frames until false is passed.
    shooting->GetInput(true);
    Simulate(0.2f);
    // The constraint's first source is swapped straight away, while its weight follows gradually.
    EXPECT_EQ(aim->sourceObjects.at(0).transform, shooting->aimTarget);
    EXPECT_GT(aim->weight, 0.2f);
    EXPECT_LT(aim->weight, 0.8f) << "eases in, not at once";
    Simulate(2);
    EXPECT_NEAR(shooting->blendAnimVal, ShootingController::kAimBlend, 0.01f);
    // The tolerance allows for an easing that is still closing the last bit of the gap after 2 s.
    EXPECT_NEAR(aim->weight, 1, 0.03f);
    shooting->GetInput(false);
    Simulate(2);
    // On release the source returns to the idle target and the weight falls to nearly 0, so the
    // constraint hardly affects the pose.
    EXPECT_EQ(aim->sourceObjects.at(0).transform, shooting->idleTarget);
    EXPECT_LT(aim->weight, 0.03f);
}
}  // namespace
