#pragma once
// On a traffic car: sees the player standing or driving in front, flashes the dipped lights
// and sounds the horn after every 3 s spent blocked. While the player is too far away for the
// box to reach, the look is left out: it could only miss.
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class BoxCastPlayerDetector : public Behaviour {
    TT_COMPONENT(BoxCastPlayerDetector)
    void ListFields(FieldTable& t) override;

    static constexpr float kHornEvery = 3;
    // Metres from the player's origin to the furthest of its colliders (the longest vehicle).
    static constexpr float kPlayerReach = 10;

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
    bool PlayerOutOfReach(const Transform& from) const;
    void Unseen();
    bool seeing_ = false;
};
