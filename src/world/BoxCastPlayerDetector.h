#pragma once
// On a traffic car: sees the player standing or driving in front, flashes the dipped lights
// and sounds the horn after every 3 s spent blocked. Far from the player it looks only every
// few frames (the horn still counts all the time in between).
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class BoxCastPlayerDetector : public Behaviour {
    TT_COMPONENT(BoxCastPlayerDetector)
    void ListFields(FieldTable& t) override;

    static constexpr float kHornEvery = 3;
    static constexpr float kNearPlayer = 40;  // metres; farther, the cast runs every kFarEvery frames
    static constexpr int kFarEvery = 6;

    Ref<Transform> rayCastPos;  // sensor origin, looking along its forward
    Vector3 boxHalfExtents{1, 1, 1};
    float detectionRange = 10;
    int playerLayer = ~0;
    bool showRay = true;
    Ref<GameObject> dipperLights;
    float timeCounter = kHornEvery;

    // One look; `elapsed` is the time since the last one.
    bool DetectPlayer(float elapsed);
    void Update() override;

private:
    bool seeing_ = false;
    float sinceLook_ = 0;
    int phase_ = 0;
};
