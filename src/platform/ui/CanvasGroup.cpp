/*
 * Works out what the canvas groups on an object and its ancestors add up to for fading,
 * interaction and raycasts. The three queries share ForEachGroup, which walks towards the root and
 * lets a query stop it early.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

void CanvasGroup::ListFields(FieldTable& t) {
    t.Unshown([&] { Component::ListFields(t); });
    t("alpha", alpha);
    t("interactable", interactable);
    t("blocksRaycasts", blocksRaycasts);
    t.Copied(ignoreParentGroups);
}

namespace {
// Visits the enabled groups from the object upwards, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const GameObject* go, F&& visit) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
        // A disabled group is skipped whole, so its ignoreParentGroups does not stop the walk
        // either.
        if (!g || !g->enabled()) continue;
        if (!visit(*g) || g->ignoreParentGroups) return;
    }
}
}  // namespace

float CanvasGroup::AlphaFor(const GameObject* go) {
    float a = 1;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        // Each alpha is clamped before multiplying: 2 and 0.5 give 0.5, not 1.
        a *= std::clamp(g.alpha, 0.0f, 1.0f);
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool ok = true;
    // The assignment is also the return value, so the first group that says no ends the walk.
    ForEachGroup(go, [&](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}
