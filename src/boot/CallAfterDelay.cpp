/*
 * Hands the bound event to the engine's timer; its listeners are looked up when the delay ends,
 * not when CallMethod runs.
 */
#include "boot/CallAfterDelay.h"

#include "platform/core/FieldTable.h"

#include <nlohmann/json.hpp>

void CallAfterDelay::CallMethod() {
    Invoke("CallMethod", delay, [this] { callMethodAfterDelay.Invoke(); });
}

void CallAfterDelay::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("delay", delay);
    t.Copied(callMethodAfterDelay);
}
