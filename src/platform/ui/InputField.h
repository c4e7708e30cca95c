#pragma once
// A one-line text box. Clicking it (or ActivateInputField) starts editing: typed text is
// inserted at the caret, Backspace and Delete remove, Left/Right/Home/End move the caret,
// Return ends the edit, Escape ends it and restores the text it started with. Editing
// also ends when the player presses anywhere else. onValueChanged runs once for each
// frame (or script call) that changed the text, onEndEdit once when editing ends. characterLimit (0 = none)
// counts characters, not bytes; longer text set by a script is cut to the limit.
#include <string>

#include "platform/core/EventList.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

class InputField : public Selectable, public IPointerClickHandler {
    TT_COMPONENT(InputField)
    void ListFields(FieldTable& t) override;
    InputField() = default;

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;
    bool readOnly = false;
    float caretBlinkRate = 0.85f;  // blinks a second
    EventList<std::string> onValueChanged;
    EventList<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool isFocused() const { return focused_; }
    int caretPosition() const { return caret_; }

    void ActivateInputField();
    void DeactivateInputField();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

  private:
    std::string Limited(std::string value) const;
    void Apply(std::string value, bool notify);
    void Type(std::string_view typed);
    void Show();
    std::string text_;
    std::string textAtStart_;
    bool focused_ = false;
    int caret_ = 0;
    int focusFrame_ = -1;
    float blinkStart_ = 0;
};
