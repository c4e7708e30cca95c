/*
 * Types the text component's own wording back into it. Awake stores the text, Start begins the
 * routine that clears the component and adds one character per wait, and OnTextEnd fires at the
 * end. The wording must be stored before that clearing, or nothing would be left to type.
 */
#include "menus/Typewriter.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "menus/SoundManager.h"
#include "platform/core/FieldTable.h"
#include "platform/ui/Utf8.h"

void Typewriter::Awake() {
    typingText = Ref<Text>(GetComponent<Text>());
    if (typingText) sentence = typingText->text;
}

void Typewriter::OnEnable() {
    if (!SoundManager::instance) return;
    audioSource = SoundManager::instance->audioSourceForText;
    typingSound = SoundManager::instance->typingSound;
}

void Typewriter::Start() { StartCoroutine(Type()); }

Routine Typewriter::Type() {
    if (typingText) typingText->text.clear();
    size_t at = 0;
    while (at < sentence.size()) {
        // Whole UTF-8 characters, so an accent never shows half-written.
        const size_t from = at;
        Utf8::Next(sentence, at);
        const std::string ch = sentence.substr(from, at - from);
        if (typingText) typingText->text += ch;
        const bool blank = ch.size() == 1 && std::isspace(static_cast<unsigned char>(ch[0]));
        if (!blank && typingSound && audioSource) audioSource->PlayOneShot(typingSound);
        co_await WaitForSeconds{typingSpeed};
    }
    // Fires one delay after the last character, or at once for an empty sentence.
    OnTextEnd.Invoke();
}

void Typewriter::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("sentence", sentence);
    t.Copied(typingText);
    t.Copied(audioSource);
    t.Copied(typingSound);
    t.Copied(typingSpeed);
}
