#pragma once
// A chase view behind the player's car: a set height and distance behind its heading, tilted
// down by a pitch, widening its field of view between minFov and maxFov as the car speeds up.
// While the car reverses it swings round to look the way the car is going, and it never sits
// inside a wall: anything solid between the car and the eye pulls the eye in front of it.
// Needs a Camera on the same object. A camera that is enabled becomes the car package's
// active player camera.
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

class CarCamera : public Behaviour {
    TT_COMPONENT(CarCamera)
    void ListFields(FieldTable& t) override;
    Ref<Transform> target;
    // Optional: follow this transform's heading instead of the target's (a tank's turret).
    // Such a view keeps its heading while reversing.
    Ref<Transform> headingSource;
    float height = 2.6f;
    float distance = 6.5f;
    float pitch = 9;           // degrees, down
    float minFov = 60, maxFov = 75;
    float fullFovSpeed = 150;  // km/h where maxFov is reached
    float followSharpness = 7; // 1/s
    float reverseLookSpeed = 2;  // m/s backwards before the view turns round
    float wallMargin = 0.35f;    // metres kept between the eye and a wall
    float pivotHeight = 1.1f;    // above the target, where the line to the eye starts

    void SetTarget(GameObject* go);
    void OnEnable() override;
    void LateUpdate() override;

    bool lookingBack() const { return lookingBack_; }

private:
    // The eye pulled in to stay on the near side of anything solid between it and the pivot.
    Vector3 KeepOutOfWalls(Vector3 pivot, Vector3 eye, const Rigidbody* own);

    // Snap on the first frame and after a target change, glide afterwards.
    bool placed_ = false;
    bool lookingBack_ = false;
    float yaw_ = 0;
    std::vector<RaycastHit> hits_;
};
