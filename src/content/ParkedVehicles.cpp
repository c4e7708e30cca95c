/*
 * Sets vehicles down at the city's parking places: the cars nose to tail along a kerb, spaced by
 * their own lengths, and the tank at a single spot.
 */
#include "content/ParkedVehicles.h"

#include <algorithm>

#include "content/City.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicles/CarController.h"

namespace {
constexpr float kGap = 3.0f;  // between bumpers, room to pull out

// Measured from the collider on the "Body" child; a car without one counts as 4.5 long.
float BodyLength(GameObject* car) {
    Transform* body = car->transform()->Find("Body");
    auto* box = body ? body->GetComponent<BoxCollider>() : nullptr;
    return box ? box->size.z : 4.5f;
}

// The root's height above the road with the car sitting on its springs (the rig sizes them
// to rest at half travel).
float RideHeight(GameObject* car) {
    auto* controller = car->GetComponent<CarController>();
    WheelCollider* wheel = controller ? controller->wheels[0].Get() : nullptr;
    return wheel ? wheel->radius + wheel->suspensionDistance * 0.5f : 0.5f;
}
}  // namespace

// The row's position is its starting end, and used is the kerb taken so far, gaps included. Two
// cars 4.5 long are centred at 2.25 and, after 4.5 + 3, at 9.75. Null entries take up no room.
void ParkCars(const std::vector<GameObject*>& cars, const City& city) {
    const CityPoint& row = city.carParking;
    const Vector3 along = row.rotation * Vector3::forward();
    float used = 0;
    for (GameObject* car : cars) {
        if (!car) continue;
        const float length = BodyLength(car);
        // Only a warning: the car is still parked, beyond the kerb's end. The gap after the last
        // car is not counted against the length.
        if (used + length > city.carParkingLength)
            Debug::LogWarning("ParkCars: the kerb is full; " + car->name + " parks past its end");
        const Vector3 at = row.position + along * (used + length * 0.5f) + Vector3(0, RideHeight(car), 0);
        PlaceAtRest(*car, at, row.rotation);
        used += length + kGap;
    }
}

void ParkTank(GameObject* tank, const City& city) {
    // Unlike the cars, the tank gets no added ride height, so the city's point must already be
    // where its root rests.
    if (tank) PlaceAtRest(*tank, city.tankParking.position, city.tankParking.rotation);
}
