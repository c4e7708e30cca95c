/*
 * Turns the model about the world's up axis while the touch region reports sideways movement, and
 * eases it back once the idle time has passed. Start records both the pose to return to and the
 * moment the idle time counts from.
 */
#include "menus/ObjectRotation.h"

#include <cmath>

#include "platform/core/FieldTable.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void ObjectRotation::Start() {
    initialRotation = transform()->rotation();
    lastInputTime = static_cast<float>(Time::time);
}

void ObjectRotation::Update() {
    inputX = TouchRegion ? TouchRegion->DeltaX() : 0.0f;
    if (std::fabs(inputX) > 0.001f) {
        transform()->Rotate(Vector3::up(), inputX * rotationSpeed * Time::deltaTime, Space::World);
        lastInputTime = static_cast<float>(Time::time);
    } else if (static_cast<float>(Time::time) - lastInputTime > idleTimeToReturn) {
        // Closes a share of the remaining angle each frame, 4 % at speed 2 and 0.02 s, so the
        // return slows as it nears the first pose.
        transform()->SetRotation(
            Quaternion::Slerp(transform()->rotation(), initialRotation, Time::deltaTime * returnSpeed));
    }
}

void ObjectRotation::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(rotationSpeed);
    t.Copied(returnSpeed);
    t.Copied(idleTimeToReturn);
    t.Copied(inputX);
    t.Copied(initialRotation);
    t.Copied(lastInputTime);
    t.Copied(TouchRegion);
}
