#pragma once
// Reveals its text one character at a time with a typing tick, once, when it first starts.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/EventList.h"
#include "platform/ui/Text.h"

class Typewriter : public Behaviour {
    TT_COMPONENT(Typewriter)
    void ListFields(FieldTable& t) override;
    Typewriter() = default;

    Ref<Text> typingText;
    std::string sentence;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> typingSound;
    float typingSpeed = 0.03f;  // seconds per character
    EventList<> OnTextEnd;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    Routine Type();
};
