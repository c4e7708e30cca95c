#include "boot/CallAfterDelay.h"

#include <nlohmann/json.hpp>

void CallAfterDelay::CallMethod() {
    Invoke("CallMethod", delay, [this] { callMethodAfterDelay.Invoke(); });
}

void CallAfterDelay::DescribeFields(Fields& out) const {
    Behaviour::DescribeFields(out);
    out["delay"] = delay;
}
