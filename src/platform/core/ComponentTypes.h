#pragma once
// Component types known by name (each type registers itself the first time it is added).
#include <string>
#include <string_view>
#include <vector>

class Component;
class GameObject;

struct ComponentTypes {
    static bool IsKnown(std::string_view name);
    static std::vector<std::string> Names();
    // Adds a default-constructed component of the named type; null for unknown names.
    static Component* Add(GameObject* go, std::string_view name);
};
