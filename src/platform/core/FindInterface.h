#pragma once
// Finding a component by an interface it implements rather than by its concrete type.
#include "platform/core/GameObject.h"

// The first component on the object (or below it) that implements interface I.
template <class I>
I* FindInterface(GameObject* go, bool inChildren = false) {
    if (!go) return nullptr;
    for (auto& c : go->components())
        if (auto* i = dynamic_cast<I*>(c.get())) return i;
    if (inChildren)
        for (Transform* child : go->transform()->children())
            if (auto* i = FindInterface<I>(child->gameObject(), true)) return i;
    return nullptr;
}
