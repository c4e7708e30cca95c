#pragma once
// The scene hierarchy as JSON (names, flags, tags, layers, world positions,
// components with their registered fields), and a hash of it for determinism checks.
#include <cstdint>
#include <nlohmann/json.hpp>

class GameObject;

nlohmann::json DumpObject(const GameObject* go);
// Every root of the loaded scenes, kept objects included, in creation order.
nlohmann::json DumpTree();
uint64_t SceneStateHash();
