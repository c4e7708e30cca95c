/*
 * Fades a full image in and out by tweening its alpha, and runs the caller's callbacks along the
 * way. Each fade first checks for the image, then makes it visible, then plays a sequence that
 * calls the completion callback. Fader is a scene-side trigger that passes its duration and easing
 * to the shared ScreenFader instance and raises its own event at the end.
 */
#include "boot/ScreenFader.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"

void ScreenFader::Awake() {
    instance = Ref<ScreenFader>(this);
    // An image assigned beforehand wins; otherwise the one on this object is used, if there is
    // one.
    if (!faderImage) faderImage = Ref<Image>(GetComponent<Image>());
}

void ScreenFader::Show(float alpha) {
    if (!faderImage) return;
    faderImage->SetAlpha(alpha);
    faderImage->SetEnabled(true);
}

TweenHandle ScreenFader::Alpha(float to, float duration, Ease ease) {
    // Runs on unscaled time, so a fade still finishes while the game is paused.
    return DOFade(faderImage.Get(), to, duration).SetEase(ease).SetUpdate(true).SetTarget(Ref<Object>(this));
}

// Without its image a fade cannot be seen, but what it hides must still happen (entering a
// car, leaving it): the callbacks run at once.
bool ScreenFader::RunWithoutImage(std::initializer_list<const Callback*> calls) {
    if (faderImage) return false;
    Debug::LogWarning("ScreenFader on '" + gameObject()->name + "' has no image; switching without a fade");
    // Calls follow the order of the list, and empty callbacks are skipped.
    for (const Callback* call : calls)
        if (*call) (*call)();
    return true;
}

void ScreenFader::FadeIn(float duration, Callback duringFadeIn, Callback onFadeComplete, Ease ease) {
    Debug::Log("Fade In Counter");
    // Must come before the callbacks are moved into the tweens, since it calls them through
    // pointers.
    if (RunWithoutImage({&duringFadeIn, &onFadeComplete})) return;
    Show(0);
    // A negative duration asks for the default fadeDuration; zero is kept as given.
    if (duration < 0) duration = fadeDuration;
    auto fade = Alpha(1, duration, ease);
    // With an image this runs on every tween update, so it must bear repeated calls; without one
    // it ran just once above.
    if (duringFadeIn) fade.OnUpdate(std::move(duringFadeIn));
    // The image stays enabled at full alpha afterwards, keeping the screen covered until a later
    // fade clears it.
    Tweens::Sequence().Append(fade).SetTarget(Ref<Object>(this)).OnComplete([done = std::move(onFadeComplete)] {
        if (done) done();
    });
}

void ScreenFader::FadeOut(float duration, Callback duringFadeOut, Callback onFadeComplete, Ease ease) {
    Debug::Log("Fade Out Counter");
    if (RunWithoutImage({&duringFadeOut, &onFadeComplete})) return;
    Show(0);
    if (duration < 0) duration = fadeDuration;
    // Overrides the 0 that Show has just set, because this fade starts from a covered screen.
    faderImage->SetAlpha(1);
    auto fade = Alpha(0, duration, ease);
    if (duringFadeOut) fade.OnUpdate(std::move(duringFadeOut));
    Ref<Image> image = faderImage;
    Tweens::Sequence().Append(fade).SetTarget(Ref<Object>(this)).OnComplete([image, done = std::move(onFadeComplete)] {
        if (done) done();
        // Disabled after the callback, and checked again because the image may have been destroyed
        // by then.
        if (image) image->SetEnabled(false);
    });
}

// Covers the screen, holds, then uncovers it: duration 0.5 and delay 1 keep it covered from 0.5 s
// to 1.5 s and end at 2 s.
void ScreenFader::FadeInOut(float duration, float delay, Callback duringFadeIn, Callback duringFadeOut,
                            Callback onFadeComplete, Ease ease) {
    if (RunWithoutImage({&duringFadeIn, &duringFadeOut, &onFadeComplete})) return;
    Show(0);
    auto in = Alpha(1, duration, ease);
    // Unlike in FadeIn, this runs once, when the screen is fully covered, which is the moment to
    // switch what lies behind it.
    if (duringFadeIn) in.OnComplete(std::move(duringFadeIn));
    auto out = Alpha(0, duration, ease);
    if (duringFadeOut) out.OnComplete(std::move(duringFadeOut));
    Ref<Image> image = faderImage;
    Tweens::Sequence()
        .Append(in)
        .AppendInterval(delay)
        .Append(out)
        .SetTarget(Ref<Object>(this))
        .OnComplete([image, done = std::move(onFadeComplete)] {
            if (done) done();
            if (image) image->SetEnabled(false);
        });
}

void Fader::FadeIn() {
    // With no ScreenFader registered nothing happens, and the completion event is not raised.
    if (!ScreenFader::instance) return;
    // The callback holds a checked reference, since this Fader may be destroyed before the fade
    // ends.
    ScreenFader::instance->FadeIn(
        durationTime, nullptr, [self = Ref<Fader>(this)] { if (self) self->onFadeInComplete.Invoke(); }, ease);
}

void Fader::FadeOut() {
    if (!ScreenFader::instance) return;
    ScreenFader::instance->FadeOut(
        durationTime, nullptr, [self = Ref<Fader>(this)] { if (self) self->onFadeOutComplete.Invoke(); }, ease);
}

void ScreenFader::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(faderImage);
    t.Copied(fadeDuration);
}

void Fader::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(durationTime);
    t.Copied(ease);
    t.Copied(onFadeInComplete);
    t.Copied(onFadeOutComplete);
}
