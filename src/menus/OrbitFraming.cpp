/*
 * Hands this panel's framing to the orbit camera on enable and resets it to zero on disable;
 * without a camera both do nothing.
 */
#include "menus/OrbitFraming.h"

#include "cameras/CameraOrbitControl.h"
#include "platform/core/FieldTable.h"

void OrbitFraming::OnEnable() {
    if (orbit) orbit->framing = framing;
}

void OrbitFraming::OnDisable() {
    if (orbit) orbit->framing = Vector2::zero();
}

void OrbitFraming::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(orbit);
    t.Copied(framing);
}
