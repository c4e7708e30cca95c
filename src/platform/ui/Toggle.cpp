/*
 * Keeps a toggle's on state, its check mark and its radio group in step. SetIsOn,
 * SetIsOnWithoutNotify and clicks all end in Set, which applies the group rule, stores the value,
 * updates the graphic and then raises the event. An enabled toggle adds its raw pointer to the
 * group's list through Join and removes it through Leave, so joined_ has to agree with that list.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/FieldTable.h"

#include <algorithm>
#include <nlohmann/json.hpp>

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // Set refuses a notifying switch-off of the last toggle that is on, so the rule is lifted for
    // the loop and put back after it.
    const bool keep = allowSwitchOff;
    allowSwitchOff = true;
    // Walks a copy, because a listener may make toggles join or leave and so change the list.
    for (Toggle* t : std::vector<Toggle*>(toggles_)) {
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = keep;
}

void Toggle::ListFields(FieldTable& t) {
    Selectable::ListFields(t);
    t("isOn", isOn_);
    t.Copied(graphic);
    t.Copied(onValueChanged);
    t.Copied(group_);
}

void Toggle::Join() {
    if (ToggleGroup* g = group_.Get(); g && !joined_) {
        g->toggles_.push_back(this);
        joined_ = true;
        // Two toggles on in a radio group: the newcomer gives way.
        if (isOn_ && !g->allowSwitchOff)
            for (Toggle* other : g->toggles_)
                if (other != this && other->isOn()) {
                    SetIsOnWithoutNotify(false);
                    break;
                }
    }
}

void Toggle::Leave() {
    if (ToggleGroup* g = group_.Get(); g && joined_) std::erase(g->toggles_, this);
    joined_ = false;
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Must come before group_ changes, since Leave reaches the old list through group_.
    Leave();
    group_ = group;
    if (isActiveAndEnabled()) Join();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    Join();
    ShowGraphic();
}

void Toggle::OnDisable() {
    Leave();
    Selectable::OnDisable();
}

void Toggle::Update() {
    Selectable::Update();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get(); g && g->enabled() != isOn_) g->SetEnabled(isOn_);
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = joined_ ? group_.Get() : nullptr;
    if (!on && isOn_ && g && !g->allowSwitchOff && notify) {
        // The last one on in a radio group stays on.
        const bool othersOn = std::any_of(g->toggles_.begin(), g->toggles_.end(),
                                          [this](const Toggle* t) { return t != this && t->isOn(); });
        if (!othersOn) return;
    }
    if (on == isOn_) return;
    // Stored before the others are switched off: when B turns on while A is on, A's own Set(false)
    // finds B on and passes the last-one check. A's event therefore runs before B's.
    isOn_ = on;
    ShowGraphic();
    if (on && g)
        for (Toggle* other : std::vector<Toggle*>(g->toggles_))
            if (other != this && other->isOn()) other->Set(false, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    SetIsOn(!isOn_);
}
