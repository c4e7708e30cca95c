#pragma once
// The enter / exit buttons a parked vehicle offers while the walking player stands in its
// enter trigger. Cars, bikes and the tank share this.
#include "platform/core/GameObject.h"

class Collider;

class VehicleTriggerButtons {
public:
    Ref<GameObject> enterBtn, exitBtn;

    // Whether the collider belongs to the walking player ("HumanPlayer").
    static bool IsWalkingPlayer(Collider& other);

    // The three trigger events; kind and vehicle name it in the log. Return whether they acted.
    bool Entered(Collider& other, int vehicleIndex, const char* kind, const GameObject& vehicle);
    bool Stayed(Collider& other, bool playerInVehicle, const char* kind, const GameObject& vehicle);
    bool Left(Collider& other, const char* kind, const GameObject& vehicle);

    void ShowEnter();   // enter on, exit off
    void ShowExit();    // enter off, exit on
    void HideBoth();
};
