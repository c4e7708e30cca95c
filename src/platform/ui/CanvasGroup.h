#pragma once
// Settings for a whole subtree: faders dim a panel and stop its buttons at once.
// alpha multiplies every graphic below; interactable false disables every selectable
// below; blocksRaycasts false lets the pointer pass through the subtree. Groups nest
// (alphas multiply, any group saying no wins) unless ignoreParentGroups is set.
#include "platform/core/Component.h"

class GameObject;

class CanvasGroup final : public Component {
    TT_COMPONENT(CanvasGroup)
    void ListFields(FieldTable& t) override;

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the enabled groups on the object and its ancestors add up to.
    static float AlphaFor(const GameObject* go);
    static bool AllowsInteraction(const GameObject* go);
    static bool AllowsRaycasts(const GameObject* go);
};
