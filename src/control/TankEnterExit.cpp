/*
 * Hands a tank over to a walking player and takes it back. The trigger callbacks report the walker
 * to buttons_, which records myCarIndex and shows the enter button; EnterCar then switches on
 * drive, turret, launcher and physics, and ExitCar switches them off. isPlayerInTank_ links the
 * steps: it gates the rocket key, the speed text, the enter button and the carrying of the walker.
 * Start has to run first, since it fetches the tank's components and the two buttons.
 */
#include "control/TankEnterExit.h"

#include "cameras/RTC_Camera.h"
#include "control/BikeEnterExit.h"
#include "control/CarEnterExit.h"
#include "control/DriverInCar.h"
#include "gameplay/GameManager.h"
#include "gameplay/HumanSpawner.h"
#include "gameplay/LoadSelected.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/vehicles/RocketLauncher.h"
#include "platform/vehicles/TankController.h"
#include "platform/vehicles/TankTurretController.h"
#include "progress/PrefKeys.h"

void TankEnterExit::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(driver);
    t.Copied(enterPoint);
    t.Copied(exitPoint);
    t.Copied(weaponLauncher);
    t.Copied(myCarIndex);
    t.Copied(tankSpeedText);
    t.Copied(explosionSound);
}

void TankEnterExit::Start() {
    tankController_ = Ref<TankController>(GetComponent<TankController>());
    tankGunController_ = Ref<TankTurretController>(GetComponentInChildren<TankTurretController>(true));
    tankRigidBody_ = Ref<Rigidbody>(GetComponent<Rigidbody>());
    isPlayerInTank_ = false;
    GameManager* gm = GameManager::Instance.Get();
    // With no GameManager the buttons stay unset, which buttons_ tolerates; the tank's own
    // components are already fetched by then.
    if (!gm) return;
    if (auto* selected = gm->invPlayerContorller ? gm->invPlayerContorller->GetComponent<LoadSelectedPlayer>() : nullptr)
        player_ = selected->At(PlayerPrefs::GetInt(PrefKeys::SelectedCharacter));
    buttons_.enterBtn = gm->tankEnterBtn;
    buttons_.exitBtn = gm->tankExitBtn;
}

void TankEnterExit::OnTriggerEnter(Collider& other) { buttons_.Entered(other, myCarIndex, "Tank", *gameObject()); }
// ShowEnter also hides the exit button, so isPlayerInTank_ has to hold it back while the tank is
// driven inside its own trigger.
void TankEnterExit::OnTriggerStay(Collider& other) { buttons_.Stayed(other, isPlayerInTank_, "Tank", *gameObject()); }
void TankEnterExit::OnTriggerExit(Collider& other) { buttons_.Left(other, "Tank", *gameObject()); }

void TankEnterExit::EnterCar() {
    // The spawner's active player replaces the one picked in Start, so LateUpdate and ExitCar move
    // the character who actually boarded.
    if (HumanSpawner::Instance && HumanSpawner::Instance->activePlayer) player_ = HumanSpawner::Instance->activePlayer;
    GameManager* gm = GameManager::Instance.Get();
    if (gm) gm->currentPlayer = Ref<GameObject>(gameObject());
    GameObject* follow = gm ? gm->tankPlayerCamera.Get() : nullptr;
    if (tankGunController_) tankGunController_->SetCamera(follow);
    if (gm) {
        if (auto* cam = follow ? follow->GetComponent<RTC_Camera>() : nullptr) cam->SetTarget(gameObject());
        gm->ActivateTankControls();
        if (gm->inputModeObject) gm->inputModeObject->SetActive(false);
    }
    if (tankController_) {
        tankController_->SetEnabled(true);
        tankController_->canControl = true;
        tankController_->engineRunning = true;
    }
    if (tankGunController_) tankGunController_->SetEnabled(true);
    if (weaponLauncher) weaponLauncher->OnActive = true;
    // Forces do not move a kinematic body, so the drive needs this cleared; ExitCar sets it again
    // and the empty tank stays put.
    if (tankRigidBody_) tankRigidBody_->isKinematic = false;
    // Gates and finish lines know the player's vehicle by its tag, whichever vehicle it is.
    gameObject()->tag = "Player";
    if (driver) driver->EnableDriver();
    isPlayerInTank_ = true;
    if (enterPoint) enterPoint->SetActive(false);
    buttons_.ShowExit();
    if (gm) gm->playerState = PlayerIn::DrivingTank;
}

void TankEnterExit::ExitCar() {
    GameManager* gm = GameManager::Instance.Get();
    // Without a spawner this becomes an empty reference, so currentPlayer stops naming the tank
    // either way.
    if (gm) gm->currentPlayer = HumanSpawner::Instance ? HumanSpawner::Instance->activePlayer : Ref<GameObject>();
    if (driver) driver->DisableDriver();
    // The walker is placed before the walking controls return, so the player regains control
    // already at the exit point.
    PlaceWalker(player_.Get(), exitPoint.Get());
    if (gm) {
        gm->ActivatePlayerControls();
        if (gm->inputModeObject) gm->inputModeObject->SetActive(true);
    }
    if (tankController_) {
        tankController_->SetEnabled(false);
        tankController_->canControl = false;
        tankController_->engineRunning = false;
    }
    if (weaponLauncher) weaponLauncher->OnActive = false;
    if (tankGunController_) tankGunController_->SetEnabled(false);
    if (tankRigidBody_) tankRigidBody_->isKinematic = true;
    gameObject()->tag = "Untagged";
    isPlayerInTank_ = false;
    // Only the exit button is hidden here. With isPlayerInTank_ now false, OnTriggerStay brings
    // the enter button back if the walker is still in the trigger.
    if (buttons_.exitBtn) buttons_.exitBtn->SetActive(false);
    if (enterPoint) enterPoint->SetActive(true);
    if (gm) gm->playerState = PlayerIn::Walking;
    if (tankController_) tankController_->KillEngine();
}

void TankEnterExit::ShootRocket() {
    // The check for a driver sits in Update, so a direct call goes straight to the launcher, whose
    // OnActive flag EnterCar raises and ExitCar clears.
    if (weaponLauncher) weaponLauncher->Fire();
}

void TankEnterExit::Update() {
    if (isPlayerInTank_ && Input::GetKeyDown(KeyCode::H)) ShootRocket();
}

void TankEnterExit::LateUpdate() {
    if (!isPlayerInTank_) return;
    // Repeated each frame of the ride so the walker travels with the tank instead of staying where
    // they boarded.
    PlaceWalker(player_.Get(), exitPoint.Get());
    if (tankSpeedText && tankController_) tankSpeedText->text = FormatVehicleSpeed(tankController_->speedKmh());
}

void TankEnterExit::OnCollisionEnter(const Collision& collision) {
    GameObject* hit = collision.gameObject;
    if (!hit || !hit->CompareTag("TrafficCar")) return;
    Debug::Log("Give Damage To Traffic  " + hit->name);
    if (explosionSound) explosionSound->Play();
    // The part that was hit may be a child of the car, so the search climbs from it through its
    // parents. The first damageable object found takes the 100 points and the return keeps one
    // ramming from counting twice; if none is found, only the log and the sound remain.
    for (Transform* t = hit->transform(); t; t = t->parent()) {
        if (auto* item = FindInterface<IDamageAbleItem>(t->gameObject())) {
            item->ApplyDamage(DamageData{rammingDamage, Ref<GameObject>(hit)});
            return;
        }
    }
}
