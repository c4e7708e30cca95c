#pragma once
// A full-screen image that fades in and out to hide camera cuts. Each fade is a
// tween sequence; the sequence runs on game time, which governs its alpha tweens.
#include <functional>
#include <initializer_list>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

class ScreenFader : public Behaviour {
    TT_COMPONENT(ScreenFader)
    void ListFields(FieldTable& t) override;
    using Callback = std::function<void()>;
    static inline Ref<ScreenFader> instance;

    Ref<Image> faderImage;
    float fadeDuration = 1;

    void Awake() override;
    void FadeIn(float duration, Callback duringFadeIn, Callback onFadeComplete, Ease ease);
    void FadeOut(float duration, Callback duringFadeOut, Callback onFadeComplete, Ease ease);
    void FadeInOut(float duration, float delay, Callback duringFadeIn, Callback duringFadeOut,
                   Callback onFadeComplete, Ease ease);

private:
    bool RunWithoutImage(std::initializer_list<const Callback*> calls);
    TweenHandle Alpha(float to, float duration, Ease ease);
    void Show(float alpha);
};

// Fades for buttons and scene events, through the scene's ScreenFader.
class Fader : public Behaviour {
    TT_COMPONENT(Fader)
    void ListFields(FieldTable& t) override;
    float durationTime = 1;
    Ease ease = Ease::Linear;
    EventList<> onFadeInComplete;
    EventList<> onFadeOutComplete;

    void FadeIn();
    void FadeOut();
};
