/*
 * Schedules a hide on every enable; since disabling cancels it, each showing gets its full delay.
 */
#include "world/AutoHide.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

void AutoHide::OnEnable() {
    Invoke("Hide", delayAmount, [this] { gameObject()->SetActive(false); });
}

void AutoHide::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("delayAmount", delayAmount);
}
