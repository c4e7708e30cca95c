#pragma once
// A sliding yard gate: two posts, a leaf the animator slides aside, and the trigger
// around it that opens it for the player.
class GameObject;
struct CityPoint;

GameObject* BuildGate(const CityPoint& at, float width);
