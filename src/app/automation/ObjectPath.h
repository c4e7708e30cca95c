#pragma once
// Finding objects by path for scripts: names joined by "/" from a root of the loaded scenes
// (kept objects included), or a bare name that must be unique in the whole tree. Inactive
// objects are found too, so scripts can check that something is hidden.
#include <string>
#include <string_view>
#include <vector>

class GameObject;

// Every live object the path reaches (a bare name: every object with that name).
std::vector<GameObject*> FindAllByPath(std::string_view path);
// The one object the path names; null with `error` set when none or several match.
GameObject* FindByPath(std::string_view path, std::string& error);
// "Root/Child/Leaf" of an object, for messages.
std::string PathOf(const GameObject* go);
