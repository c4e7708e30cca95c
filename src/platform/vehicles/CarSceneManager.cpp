/*
 * Holds one active car and one active camera for the whole program in function-local statics,
 * which are built on first use, and offers static calls to move or stop a car. The car passed in
 * need not be the active one.
 */
#include "platform/vehicles/CarSceneManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicles/CarCamera.h"
#include "platform/vehicles/CarController.h"

namespace {
Ref<CarController>& Vehicle() {
    static Ref<CarController> v;
    return v;
}
Ref<CarCamera>& Cam() {
    static Ref<CarCamera> c;
    return c;
}
}  // namespace

CarController* CarSceneManager::activePlayerVehicle() { return Vehicle().Get(); }
void CarSceneManager::SetActivePlayerVehicle(CarController* car) { Vehicle() = Ref<CarController>(car); }
CarCamera* CarSceneManager::activePlayerCamera() { return Cam().Get(); }
void CarSceneManager::SetActivePlayerCamera(CarCamera* camera) { Cam() = Ref<CarCamera>(camera); }

void CarSceneManager::Transport(CarController* car, Vector3 position, Quaternion rotation) {
    if (car) PlaceAtRest(*car->gameObject(), position, rotation);
}

void CarSceneManager::StopCarWithin(CarController* car, float seconds) {
    // A null car is logged here, while Transport ignores it silently.
    if (!car) {
        Debug::LogWarning("StopCarWithin: no car to stop");
        return;
    }
    car->StopWithin(seconds);
}
