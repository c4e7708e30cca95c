#pragma once
// The player is its walking character ("HumanPlayer") or its vehicle ("CarPlayer", "Player");
// a vehicle's tag may sit on its body rather than on the collider that touched.
class Collider;

bool IsPlayerCollider(Collider& collider);
