/*
 * Runs the editing of a one-line text box. Focus starts in ActivateInputField, through selection,
 * a click or a direct call, and ends in DeactivateInputField. While focused, Update moves the
 * caret, handles Delete and Escape, and passes typed characters to Type. Changes to the text go
 * through Apply, which enforces the limit, keeps the caret in range, refreshes the view with Show
 * and then notifies. caret_ counts characters, so Utf8::Offset converts it to bytes before the
 * string is edited.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Utf8.h"

void InputField::ListFields(FieldTable& t) {
    Selectable::ListFields(t);
    t("text", text_);
    t.Show("focused", focused_);
    t.Copied(textComponent);
    t.Copied(placeholder);
    t.Copied(characterLimit);
    t.Copied(readOnly);
    t.Copied(caretBlinkRate);
    t.Copied(onValueChanged);
    t.Copied(onEndEdit);
}

std::string InputField::Limited(std::string value) const {
    // Cuts at a character boundary: with a limit of 3, "éabc" is cut at byte 4, as é takes two
    // bytes, and leaves "éab".
    if (characterLimit > 0 && Utf8::Length(value) > characterLimit)
        value.resize(Utf8::Offset(value, characterLimit));
    return value;
}

void InputField::Apply(std::string value, bool notify) {
    value = Limited(std::move(value));
    // Shorter text pulls the caret back, so it never points past the end.
    caret_ = std::min(caret_, Utf8::Length(value));
    // Unchanged text is redrawn but raises no event.
    if (value == text_) return Show();
    text_ = std::move(value);
    Show();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string value) {
    // Noted before the change, so a caret that was at the end follows the new end.
    const bool atEnd = caret_ >= Utf8::Length(text_);
    Apply(std::move(value), true);
    if (atEnd) caret_ = Utf8::Length(text_);
}

void InputField::SetTextWithoutNotify(std::string value) {
    Apply(std::move(value), false);
}

void InputField::ActivateInputField() {
    // Being focused already makes this a no-op, so OnPointerClick can call it after selection has
    // activated the field, without resetting textAtStart_.
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    textAtStart_ = text_;
    caret_ = Utf8::Length(text_);
    focusFrame_ = Time::frameCount;
    blinkStart_ = static_cast<float>(Time::unscaledTime);
    Input::SetTextInputActive(true);
    Show();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before onEndEdit runs, so a handler that calls this method again returns at once and
    // the event is not repeated.
    focused_ = false;
    Input::SetTextInputActive(false);
    Show();
    onEndEdit.Invoke(text_);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    if (Text* t = textComponent.Get()) t->richText = false;  // what is typed is shown as typed
    Show();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != gameObject())
        es->SetSelectedGameObject(gameObject());
    ActivateInputField();
    // Comes after activation, which puts the caret at the end; the click then moves it to the
    // character under the pointer.
    if (Text* t = textComponent.Get(); t && t->rectTransform())
        caret_ = std::min(t->CharacterIndexAt(t->rectTransform()->ScreenToLocal(data.position)),
                          Utf8::Length(text_));
    blinkStart_ = static_cast<float>(Time::unscaledTime);
}

// Works on copies of the text and caret and applies them once, so a batch of characters gives at
// most one onValueChanged. Anything after a line break is dropped.
void InputField::Type(std::string_view typed) {
    std::string value = text_;
    int caret = caret_;
    bool ended = false;
    for (size_t i = 0; i < typed.size() && !ended;) {
        const uint32_t cp = Utf8::Next(typed, i);
        if (cp == '\n' || cp == '\r') {
            ended = true;
        } else if (cp == '\b') {
            if (caret > 0) {
                const size_t from = Utf8::Offset(value, caret - 1), to = Utf8::Offset(value, caret);
                value.erase(from, to - from);
                --caret;
            }
        } else if (cp >= 0x20 && cp != 0x7F && !readOnly) {
            // Next has already advanced i, so continue skips only this character. A later
            // backspace can still make room: with limit 3 and "abc", typing "d", backspace, "e"
            // gives "abe".
            if (characterLimit > 0 && Utf8::Length(value) >= characterLimit) continue;
            std::string ch;
            Utf8::Append(ch, cp);
            value.insert(Utf8::Offset(value, caret), ch);
            ++caret;
        }
    }
    if (readOnly) value = text_;
    // Set before Apply, which clamps the caret and draws it.
    caret_ = caret;
    Apply(std::move(value), true);
    if (ended) DeactivateInputField();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    // A field that stops being interactable while focused ends its edit here.
    if (!IsInteractable()) return DeactivateInputField();
    // What was typed in the frame the field took focus was meant for something else.
    if (Time::frameCount == focusFrame_) return Show();
    const int length = Utf8::Length(text_);
    const int before = caret_;
    if (Input::GetKeyDown(KeyCode::LeftArrow)) caret_ = std::max(0, caret_ - 1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) caret_ = std::min(length, caret_ + 1);
    if (Input::GetKeyDown(KeyCode::Home)) caret_ = 0;
    if (Input::GetKeyDown(KeyCode::End)) caret_ = length;
    if (Input::GetKeyDown(KeyCode::Delete) && caret_ < length && !readOnly) {
        std::string value = text_;
        const size_t from = Utf8::Offset(value, caret_), to = Utf8::Offset(value, caret_ + 1);
        value.erase(from, to - from);
        Apply(std::move(value), true);
    }
    // Restarting the blink keeps the caret visible while it moves.
    if (caret_ != before) blinkStart_ = static_cast<float>(Time::unscaledTime);
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Restores the text before deactivating, so onEndEdit receives the restored value.
        Apply(textAtStart_, true);
        return DeactivateInputField();
    }
    if (!Input::inputString().empty()) {
        blinkStart_ = static_cast<float>(Time::unscaledTime);
        Type(Input::inputString());
    }
    Show();
}

void InputField::Show() {
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
    Text* t = textComponent.Get();
    if (!t) return;
    t->text = text_;
    const float since = static_cast<float>(Time::unscaledTime) - blinkStart_;
    // The caret shows for the first half of each period: at 0.85 blinks a second, about 0.59 s on
    // and 0.59 s off. A rate of 0 or less keeps it on.
    const bool caretOn = caretBlinkRate <= 0 || std::fmod(since * caretBlinkRate, 1.0f) < 0.5f;
    // -1 stands for no caret.
    t->caretIndex = focused_ && caretOn && !readOnly ? caret_ : -1;
}
