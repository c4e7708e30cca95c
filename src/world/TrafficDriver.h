#pragma once
// The little brain of a traffic car on a path: cruises, eases off and stops behind whatever
// stands in its lane (the car ahead, the player, a pedestrian, a parked car), and waits while
// the walking player is at its door. It steers nothing: the path does.
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class PathFollower;

class TrafficDriver : public Behaviour {
    TT_COMPONENT(TrafficDriver)
    void ListFields(FieldTable& t) override;

    Ref<PathFollower> follower;
    float cruiseSpeed = 9;     // m/s
    float acceleration = 3;    // m/s²
    float braking = 20;        // m/s²
    float lookAhead = 10;      // metres of road watched ahead of the bumper
    float stopGap = 3;         // standing gap to what is ahead
    float frontOffset = 2.6f;  // bumper ahead of the car's origin
    Vector3 sensorHalfExtents{0.8f, 0.5f, 0.5f};
    float waitAfterPlayer = 2.5f;  // seconds held after the player stops standing in the way
    float nearPlayer = 60;         // metres; farther, the road ahead is looked at every farLookEvery steps
    int farLookEvery = 4;

    // Whether something stands in the lane ahead, how far past the bumper, and if it is the player.
    bool BlockedAhead(float& distance, bool& heldByPlayer) const;

    void FixedUpdate() override;

private:
    bool playerAtDoor() const;
    bool FarFromPlayer() const;
    float waryFor_ = 0;
    // What the last look ahead saw.
    bool blocked_ = false, heldByPlayer_ = false;
    float gap_ = 0;
    int sinceLook_ = -1;  // -1: not looked yet
};
