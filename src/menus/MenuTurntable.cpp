/*
 * Adds a small turn about the stand's own up axis each frame, scaled by frame time, so 20 degrees
 * per second completes a circle in 18 seconds.
 */
#include "menus/MenuTurntable.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"

void MenuTurntable::Update() {
    transform()->SetLocalRotation(transform()->localRotation() *
                                  Quaternion::Euler(0, degreesPerSecond * Time::deltaTime, 0));
}

void MenuTurntable::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(degreesPerSecond);
}
