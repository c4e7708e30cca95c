/*
 * Keeps the engine buttons in step with the active car's engine. A button press goes through
 * StartCarEngine or KillCarEngine, which act on the car and swap the buttons at once. Update
 * compares the engine with buttonsOn_ to catch changes made elsewhere.
 */
#include "control/EngineStartController.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/CarDashboard.h"
#include "platform/vehicles/CarSceneManager.h"

namespace {
void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void EngineStartController::Awake() {
    // The first one awake keeps the slot while it exists.
    if (!Instance) Instance = Ref<EngineStartController>(this);
}

void EngineStartController::OnEnable() { CallForButtonsOff(); }

void EngineStartController::CallForButtonsOff() {
    if (carDashboardDisplay) Show(carDashboardDisplay->controllerButtons, false);
    Show(killEngine, false);
    Show(startEngine, true);
    // Must match what is shown, because Update swaps the buttons only when this differs from
    // engineRunning.
    buttonsOn_ = false;
}

void EngineStartController::CallForButtonsOn() {
    if (carDashboardDisplay) Show(carDashboardDisplay->controllerButtons, true);
    Show(killEngine, true);
    Show(startEngine, false);
    buttonsOn_ = true;
}

void EngineStartController::StartCarEngine() {
    if (CarController* car = CarSceneManager::activePlayerVehicle()) car->StartEngine();
    CallForButtonsOn();
}

void EngineStartController::KillCarEngine() {
    if (CarController* car = CarSceneManager::activePlayerVehicle()) car->KillEngine();
    CallForButtonsOff();
}

void EngineStartController::Update() {
    // Keyboard and pad players start the engine by driving off; keep the buttons in step.
    CarController* car = CarSceneManager::activePlayerVehicle();
    // With no active car the buttons stay as they are.
    if (car && car->engineRunning != buttonsOn_) {
        if (car->engineRunning) CallForButtonsOn();
        else CallForButtonsOff();
    }
}

void EngineStartController::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(carDashboardDisplay);
    t.Copied(startEngine);
    t.Copied(killEngine);
}
