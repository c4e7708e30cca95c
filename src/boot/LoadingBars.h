#pragma once
// The two filling bars of the splash and loading panels, shared by SplashScreen
// and LoadingBarFiller: both fill over a time on unscaled time, and the text shows
// the slider's fill as a percentage.
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

struct LoadingBars {
    Ref<Text> loadingText;
    Ref<Image> _loadingslider;
    Ref<Image> loadingBar;

    void Fill(float seconds, Ref<Object> owner, std::function<void()> onFilled) const;
};
