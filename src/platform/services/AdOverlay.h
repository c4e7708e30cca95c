#pragma once
// What the simulated ad networks have on screen, for the UI to draw on top of
// everything: the visible banners and the full-screen advert. Read-only apart
// from the two things a person can do to an advert: press its close button and
// click it.
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"

// Pixels from the top-left corner of the screen.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct OverlayBanner {
    std::string network;  // "AdMob", "MAX"
    std::string format;   // "Banner", "Medium rectangle"
    std::string adUnitId;
    std::string label;  // "Test Ad · AdMob Banner 320x50"
    ScreenRect rect;
    Color background;
};

struct OverlayFullScreen {
    std::string title = "Advertisement";
    std::string network;
    std::string format;
    std::string adUnitId;
    std::string caption;  // "AdMob · Interstitial · <ad unit id>"
    float durationSeconds = 0.0f;
    float remainingSeconds = 0.0f;  // the countdown; 0 once over
    bool rewarded = false;
    bool closeEnabled = false;
    std::string closeHint;  // "Close", "Close in 3", "Close (no reward)"
};

struct AdOverlayState {
    std::vector<OverlayBanner> banners;  // in creation order; draw the full-screen advert above them
    std::optional<OverlayFullScreen> fullScreen;
};

class AdOverlay {
  public:
    static AdOverlayState Current();
    // The full-screen advert's close button. Returns false while it is not enabled.
    static bool RequestClose();
    // A click on the full-screen advert.
    static void Click();

    // The size banners are laid out in (default 1280 x 720).
    static void SetScreenSize(int width, int height);
    // Window builds: a person closes full-screen adverts with the close button.
    // Headless (the default) they close themselves after their countdown.
    static void SetInteractive(bool interactive);
};
