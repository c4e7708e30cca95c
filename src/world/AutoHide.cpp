#include "world/AutoHide.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"

void AutoHide::OnEnable() {
    Invoke("Hide", delayAmount, [this] { gameObject()->SetActive(false); });
}

void AutoHide::DescribeFields(Fields& out) const {
    Behaviour::DescribeFields(out);
    out["delayAmount"] = delayAmount;
}
