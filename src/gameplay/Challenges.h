#pragma once
// Small riding goals measured on the player's vehicle: cover a distance, travel backwards, hold a
// speed, hold a wheelie. Each keeps its own running state; Initialize resets it.
#include <string>

#include "platform/math/Vector3.h"

// What a challenge reads of the ride each frame.
struct RideReading {
    Vector3 position;
    Vector3 velocity;
    Vector3 facing;     // where the vehicle points, flat or not
    float pitch = 0;    // nose-up degrees, brought into 0..360
};

class Challenge {
public:
    virtual ~Challenge() = default;
    std::string challengeName;
    std::string description;
    bool isCompleted() const { return isCompleted_; }

    virtual void Initialize(const RideReading& player) = 0;
    virtual void UpdateChallenge(const RideReading& player, float deltaTime) = 0;
    virtual float GetProgress() const { return 0; }
    virtual std::string GetProgressText() const { return {}; }

protected:
    void Complete();
    void Restart() { isCompleted_ = false; }

private:
    bool isCompleted_ = false;
};

// Faster than any vehicle in the game: a longer step in one frame is a reset or a placement.
inline constexpr float kFastestRide = 100;  // metres per second

class DistanceChallenge : public Challenge {
public:
    float targetDistance = 50000;
    float traveledDistance = 0;
    Vector3 lastPosition;

    void Initialize(const RideReading& player) override;
    void UpdateChallenge(const RideReading& player, float deltaTime) override;
    float GetProgress() const override;
    std::string GetProgressText() const override;
};

class OppositeDirectionChallenge : public Challenge {
public:
    float targetDistance = 6000;
    float traveledDistance = 0;
    Vector3 lastPosition;

    void Initialize(const RideReading& player) override;
    void UpdateChallenge(const RideReading& player, float deltaTime) override;
};

class SpeedDurationChallenge : public Challenge {
public:
    float targetSpeed = 60;  // metres per second
    float requiredTime = 30;
    float timer = 0;

    void Initialize(const RideReading& player) override;
    void UpdateChallenge(const RideReading& player, float deltaTime) override;
};

class WheelieChallenge : public Challenge {
public:
    float requiredTime = 8;
    float timer = 0;

    void Initialize(const RideReading& player) override;
    void UpdateChallenge(const RideReading& player, float deltaTime) override;
};
