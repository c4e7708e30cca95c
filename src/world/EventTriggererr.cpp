/*
 * Passes trigger contacts on as bound calls, with one tag test in Matches deciding both entering
 * and leaving.
 */
#include "world/EventTriggererr.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

bool EventTriggererr::Matches(Collider& other) const {
    // The root test lets an untagged child collider, such as a wheel, match through the tag on the
    // top object of its hierarchy.
    const GameObject* go = compareRootTag ? other.transform()->root()->gameObject() : other.gameObject();
    return go->CompareTag(tagToCompare);
}

void EventTriggererr::OnTriggerEnter(Collider& other) {
    if (Matches(other)) onTriggerEnterEvent.Invoke();
}

void EventTriggererr::OnTriggerExit(Collider& other) {
    if (Matches(other)) onTriggerExitEvent.Invoke();
}

void EventTriggererr::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("tagToCompare", tagToCompare);
    t("compareRootTag", compareRootTag);
    t.Copied(onEnableEvent);
    t.Copied(onDisableEvent);
    t.Copied(onTriggerEnterEvent);
    t.Copied(onTriggerExitEvent);
}
