/*
 * Starts two linear fill tweens; only the slider's drives the percentage text and the completion
 * callback.
 */
#include "boot/LoadingBars.h"

#include "platform/math/Mathf.h"
#include "platform/ui/UiTweens.h"

namespace {
// Rounds to a whole percentage: a fill of 0.426 shows 43%.
void ShowPercent(const Ref<Text>& text, float fill) {
    if (text) text->text = std::to_string(Mathf::RoundToInt(fill * 100)) + "%";
}
}  // namespace

void LoadingBars::Fill(float seconds, Ref<Object> owner, std::function<void()> onFilled) const {
    if (loadingBar) DOFillAmount(loadingBar.Get(), 1, seconds).SetEase(Ease::Linear).SetUpdate(true).SetTarget(owner);
    // With no slider to wait for, onFilled runs at once, even if loadingBar is still filling.
    if (!_loadingslider) {
        if (onFilled) onFilled();
        return;
    }
    ShowPercent(loadingText, _loadingslider->fillAmount());
    Ref<Image> slider = _loadingslider;
    Ref<Text> text = loadingText;
    DOFillAmount(slider.Get(), 1, seconds)
        .SetEase(Ease::Linear)
        .SetUpdate(true)
        .SetTarget(owner)
        .OnUpdate([slider, text] {
            // The captured references are checked because the image or text may be gone before the
            // tween ends.
            if (slider) ShowPercent(text, slider->fillAmount());
        })
        .OnComplete(std::move(onFilled));
}
