/*
 * Skips menu panels that the remote settings turn off. Next and Back presses record a direction in
 * the one Pane_Handle_Next_Pre instance; when a panel comes up, its check reads that direction
 * and, if the panel is off, fires the matching button itself. That press records the same
 * direction again, so a row of switched-off panels is passed in one go.
 */
#include "menus/Panels_Handler.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"

namespace {
// Keeps the two flags opposite. Both are false until the first press, and a switched-off panel
// then stays up because no direction is known.
void SetDirection(bool next) {
    if (!Pane_Handle_Next_Pre::instance) return;
    Pane_Handle_Next_Pre::instance->next = next;
    Pane_Handle_Next_Pre::instance->prev = !next;
}
}  // namespace

void Pane_Handle_Next_Pre::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("next", next);
    t("prev", prev);
}

// A copy keeps its buttons and placement; the button events and the unlock start fresh.
void Panels_Handler::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(data.Back_button);
    t.Copied(data.Next_Button);
    t.Copied(placement_Panel);
    t.Show("unlock", data.unlock);
    t.Show("called", called);
    t.Show("placement_Panel", [this] { return std::string(kAdPlacementNames[static_cast<size_t>(placement_Panel)]); });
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
    // An id of -1 means Awake added no listener, so there is nothing to remove.
    if (data.Back_button && backListener_ >= 0) data.Back_button->onClick.RemoveListener(backListener_);
    if (data.Next_Button && nextListener_ >= 0) data.Next_Button->onClick.RemoveListener(nextListener_);
}

void Panels_Handler::check_Current_Panel() {
    const std::string placement(kAdPlacementNames[static_cast<size_t>(placement_Panel)]);
    // Only the value 1 keeps a panel on; any other integer switches it off.
    data.unlock = !remoteInt || remoteInt(placement) == 1;
    if (data.unlock || called || !Pane_Handle_Next_Pre::instance) return;
    if (Pane_Handle_Next_Pre::instance->next) {
        // Set before the events run, so a listener that leads back into this check cannot pass the
        // panel on twice.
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
