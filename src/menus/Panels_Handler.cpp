#include "menus/Panels_Handler.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace {
void SetDirection(bool next) {
    if (!Pane_Handle_Next_Pre::instance) return;
    Pane_Handle_Next_Pre::instance->next = next;
    Pane_Handle_Next_Pre::instance->prev = !next;
}
}  // namespace

void Pane_Handle_Next_Pre::DescribeFields(Fields& out) const {
    Behaviour::DescribeFields(out);
    out["next"] = next;
    out["prev"] = prev;
}

Panels_Handler::Panels_Handler(const Panels_Handler& other)
    : Behaviour(other), placement_Panel(other.placement_Panel) {
    data.Back_button = other.data.Back_button;
    data.Next_Button = other.data.Next_Button;
}

void Panels_Handler::Awake() {
    if (data.Back_button) backListener_ = data.Back_button->onClick.AddListener([] { SetDirection(false); });
    if (data.Next_Button) nextListener_ = data.Next_Button->onClick.AddListener([] { SetDirection(true); });
}

void Panels_Handler::OnEnable() {
    called = false;
    Invoke("check_Current_Panel", 0, [this] { check_Current_Panel(); });
}

void Panels_Handler::OnDestroy() {
    if (data.Back_button && backListener_ >= 0) data.Back_button->onClick.RemoveListener(backListener_);
    if (data.Next_Button && nextListener_ >= 0) data.Next_Button->onClick.RemoveListener(nextListener_);
}

void Panels_Handler::DescribeFields(Fields& out) const {
    Behaviour::DescribeFields(out);
    out["unlock"] = data.unlock;
    out["called"] = called;
    out["placement_Panel"] = std::string(kAdPlacementNames[static_cast<size_t>(placement_Panel)]);
}

void Panels_Handler::check_Current_Panel() {
    const std::string placement(kAdPlacementNames[static_cast<size_t>(placement_Panel)]);
    data.unlock = !remoteInt || remoteInt(placement) == 1;
    if (data.unlock || called || !Pane_Handle_Next_Pre::instance) return;
    if (Pane_Handle_Next_Pre::instance->next) {
        called = true;
        Debug::Log("Panel " + gameObject()->name + " is switched off: passing forward");
        if (data.Next_Button) data.Next_Button->onClick.Invoke();
        data.onNextBtnEvents.Invoke();
    } else if (Pane_Handle_Next_Pre::instance->prev) {
        called = true;
        Debug::Log("Panel " + gameObject()->name + " is switched off: passing back");
        if (data.Back_button) data.Back_button->onClick.Invoke();
        data.onBackBtnEvents.Invoke();
    }
}
