#pragma once
// The car package's scene-wide view: which car the player drives and which camera follows it,
// plus moving and stopping cars from outside.
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class CarController;
class CarCamera;

class CarSceneManager {
public:
    static CarController* activePlayerVehicle();
    static void SetActivePlayerVehicle(CarController* car);
    static CarCamera* activePlayerCamera();
    static void SetActivePlayerCamera(CarCamera* camera);
    // Puts the car there at rest.
    static void Transport(CarController* car, Vector3 position, Quaternion rotation);
    // Over `seconds` the car's velocity blends to zero and its brake torque to 3000.
    static void StopCarWithin(CarController* car, float seconds);
};
