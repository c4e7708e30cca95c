#pragma once
// The rolling spiked enemies: chasers that hunt whoever comes near and knock them about, and
// patrollers that roll a loop. The shooting level and the open world's park have them.
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class GameObject;
class Transform;
struct City;

// A chaser at `at`; without a target it hunts the walking player.
GameObject* BuildChaser(const std::string& name, Vector3 at, Transform* parent, Ref<Transform> target = {});
// A patroller rolling the waypoints in order, for ever.
GameObject* BuildPatroller(const std::string& name, const std::vector<Vector3>& loop, Transform* parent);

// Two chasers behind the range's targets, under the level's content.
void BuildRangeEnemies(const City& city, Transform* levelContent);
// Chasers and a patroller in the park.
void BuildOpenWorldEnemies(const City& city);
