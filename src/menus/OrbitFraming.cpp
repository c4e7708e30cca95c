#include "menus/OrbitFraming.h"

#include "menus/MenuOrbitCamera.h"

void OrbitFraming::OnEnable() {
    if (orbit) orbit->framing = framing;
}

void OrbitFraming::OnDisable() {
    if (orbit) orbit->framing = Vector2::zero();
}
