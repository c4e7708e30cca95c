/*
 * Builds a fresh description of the adverts on screen each time Current is called, by reading the
 * simulator's banners and showing creative and laying them out against the stored screen size. The
 * results are copies, so a drawer can keep them without holding simulator pointers. Close, click
 * and interactive calls go straight to the simulator.
 */
#include "platform/services/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/services/AdSimulator.h"

namespace {
int g_screenWidth = 1280;
int g_screenHeight = 720;

// Anchored adaptive banners: about 1/6.4 of the width, 50 to 90 high, at most
// 15% of the screen height.
float AdaptiveHeight(float width) {
    // On a 720 high screen, 480 wide gives 75, while 1280 wide gives 200 and is held to 90. A 400
    // high screen lowers the limit to 60.
    const float byWidth = std::round(width / 6.4f);
    // The floor of 50 keeps the upper bound from falling below the lower one, which std::clamp
    // requires: a 300 high screen would otherwise give 45.
    const float cap = std::max(50.0f, std::floor(g_screenHeight * 0.15f));
    return std::clamp(byWidth, 50.0f, std::min(90.0f, cap));
}

ScreenRect Place(const BannerPlacement& p) {
    // The width must be settled first because an adaptive height is derived from it.
    const float w = p.width == BannerPlacement::kFullWidth ? static_cast<float>(g_screenWidth)
                                                           : static_cast<float>(p.width);
    const float h =
        p.height == BannerPlacement::kAdaptiveHeight ? AdaptiveHeight(w) : static_cast<float>(p.height);
    const float sw = static_cast<float>(g_screenWidth);
    const float sh = static_cast<float>(g_screenHeight);
    // Starts centred on both axes, and the anchor then overrides only the axes it pins. A 320 by
    // 50 banner at BottomCenter on 1280 by 720 keeps x at 480 and gets y 670.
    float x = (sw - w) * 0.5f;
    float y = (sh - h) * 0.5f;
    switch (p.anchor) {
        case ScreenAnchor::TopLeft:
            x = 0;
            y = 0;
            break;
        case ScreenAnchor::TopCenter:
            y = 0;
            break;
        case ScreenAnchor::TopRight:
            x = sw - w;
            y = 0;
            break;
        case ScreenAnchor::CenterLeft:
            x = 0;
            break;
        case ScreenAnchor::Center:
            break;
        case ScreenAnchor::CenterRight:
            x = sw - w;
            break;
        case ScreenAnchor::BottomLeft:
            x = 0;
            y = sh - h;
            break;
        case ScreenAnchor::BottomCenter:
            y = sh - h;
            break;
        case ScreenAnchor::BottomRight:
            x = sw - w;
            y = sh - h;
            break;
    }
    return {x, y, w, h};
}
}  // namespace

AdOverlayState AdOverlay::Current() {
    AdOverlayState state;
    for (const BannerState* b : AdSimulator::Banners()) {
        // A banner can be set visible before its load has filled, so both conditions are needed to
        // avoid describing an empty one.
        if (!b->visible || !b->creative) continue;
        OverlayBanner o;
        o.network = AdSimNetworkName(b->placement.network);
        o.format = AdSimFormatTitle(b->placement.format);
        o.adUnitId = b->placement.adUnitId;
        o.rect = Place(b->placement);
        o.background = b->placement.background;
        o.label = "Test Ad · " + o.network + " " + o.format + " " +
                  std::to_string(static_cast<int>(o.rect.width)) + "x" +
                  std::to_string(static_cast<int>(o.rect.height));
        state.banners.push_back(std::move(o));
    }
    if (const AdCreative* c = AdSimulator::ShowingCreative()) {
        OverlayFullScreen f;
        f.network = AdSimNetworkName(c->network);
        f.format = AdSimFormatTitle(c->format);
        f.adUnitId = c->adUnitId;
        f.caption = f.network + " · " + f.format + " · " + c->adUnitId;
        f.durationSeconds = static_cast<float>(c->showSeconds);
        f.remainingSeconds =
            static_cast<float>(std::max(0.0, c->showSeconds - AdSimulator::ShowingElapsedSeconds()));
        f.rewarded = IsRewardedFormat(c->format);
        f.closeEnabled = AdSimulator::CanCloseNow();
        // The finished countdown is tested first, so a rewarded advert stops warning about the
        // lost reward once its time is up.
        if (f.remainingSeconds <= 0.0f)
            f.closeHint = "Close";
        else if (f.rewarded)
            f.closeHint = "Close (no reward)";
        else
            f.closeHint = "Close in " + std::to_string(static_cast<int>(std::ceil(f.remainingSeconds)));
        state.fullScreen = std::move(f);
    }
    return state;
}

bool AdOverlay::RequestClose() {
    return AdSimulator::RequestClose();
}

void AdOverlay::Click() {
    AdSimulator::Click();
}

void AdOverlay::SetScreenSize(int width, int height) {
    // Clamped to at least one pixel, so a zero or negative window size cannot reach the layout.
    g_screenWidth = std::max(1, width);
    g_screenHeight = std::max(1, height);
}

void AdOverlay::SetInteractive(bool interactive) {
    AdSimulator::SetInteractive(interactive);
}
