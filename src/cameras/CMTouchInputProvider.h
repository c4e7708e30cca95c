#pragma once
// Feeds drags into an orbiting virtual camera rig: sideways turns it round the target, up and
// down raises or lowers where it follows, both eased. The drags come from a touch region, or
// from two input axes without one.
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class OrbitalFollow;
class TouchRegionInput;
class VirtualCamera;

class CMTouchInputProvider : public Behaviour {
    TT_COMPONENT(CMTouchInputProvider)
    void ListFields(FieldTable& t) override;
    Ref<VirtualCamera> virtualCamera;  // the one on this object when unset
    bool useCustomInput = true;
    Ref<TouchRegionInput> customTouchInput;
    std::string inputAxisX = "Mouse X", inputAxisY = "Mouse Y";
    float sensitivity = 2;
    float smoothTime = 10;
    float minY = -5, maxY = 5;

    void Start() override;
    void Update() override;

private:
    Ref<OrbitalFollow> orbital_;
    float targetXAxisValue_ = 0;
    Vector3 targetFollowOffset_;
};
