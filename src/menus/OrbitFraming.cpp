#include "menus/OrbitFraming.h"

#include "cameras/CameraOrbitControl.h"

void OrbitFraming::OnEnable() {
    if (orbit) orbit->framing = framing;
}

void OrbitFraming::OnDisable() {
    if (orbit) orbit->framing = Vector2::zero();
}
