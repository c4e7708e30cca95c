#pragma once
// An on/off switch. A click flips it; `graphic` (the check mark) shows while on. Toggles
// in one group behave as radio buttons: turning one on turns the others off, and unless
// the group allows switching off, clicking the one that is on keeps it on.
#include <vector>

#include "platform/core/EventList.h"
#include "platform/core/FieldTable.h"
#include "platform/ui/Selectable.h"

class Toggle;

class ToggleGroup final : public Component {
    TT_COMPONENT(ToggleGroup)
    void ListFields(FieldTable& t) override {
        Component::ListFields(t);
        t.Copied(allowSwitchOff);
    }
    ToggleGroup() = default;

    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool notify = true);
    // The toggles that joined (enabled, in the order they joined).
    const std::vector<Toggle*>& toggles() const { return toggles_; }

  private:
    friend class Toggle;
    std::vector<Toggle*> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler {
    TT_COMPONENT(Toggle)
    void ListFields(FieldTable& t) override;
    Toggle() = default;

    Ref<Graphic> graphic;
    EventList<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes; in a group, turns the others off.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnEnable() override;
    void OnDisable() override;
    // Keeps the check mark in step even when it was wired up after the toggle was made.
    void Update() override;
    void OnPointerClick(PointerEventData& data) override;

  private:
    void Set(bool on, bool notify);
    void ShowGraphic();
    void Join();
    void Leave();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    bool joined_ = false;
};
