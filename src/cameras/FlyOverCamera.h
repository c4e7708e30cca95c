#pragma once
// A cutscene camera: while active it glides along its path over `duration` seconds, easing
// in and out, its gaze moving from lookFrom to lookTo. It starts over each time it is enabled,
// so a level can show it, wait and hide it. The path belongs on an object that stays put:
// a path on the camera itself would ride along with it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class PathCreator;

class FlyOverCamera : public Behaviour {
    TT_COMPONENT(FlyOverCamera)
    void ListFields(FieldTable& t) override;
    Ref<PathCreator> path;
    Vector3 lookFrom, lookTo;
    float duration = 6;
    // When set, the whole flight watches it instead (a closing shot keeps the winner in view).
    Ref<Transform> watch;

    void OnEnable() override;
    void LateUpdate() override;

    // 0 at the start of the flight, 1 once it has landed.
    float progress() const;

private:
    void Place();
    float elapsed_ = 0;
};
