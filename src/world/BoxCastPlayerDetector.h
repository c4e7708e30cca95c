#pragma once
// On a traffic car: sees the player standing or driving in front, flashes the dipped lights
// and sounds the horn after every 3 s spent blocked.
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class BoxCastPlayerDetector : public Behaviour {
    TT_COMPONENT(BoxCastPlayerDetector)
    void ListFields(FieldTable& t) override;

    static constexpr float kHornEvery = 3;

    Ref<Transform> rayCastPos;  // sensor origin, looking along its forward
    Vector3 boxHalfExtents{1, 1, 1};
    float detectionRange = 10;
    int playerLayer = ~0;
    bool showRay = true;
    Ref<GameObject> dipperLights;
    float timeCounter = kHornEvery;

    bool DetectPlayer();
    void Update() override { DetectPlayer(); }

private:
    bool seeing_ = false;
};
