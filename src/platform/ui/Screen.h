#pragma once
// The screen the game draws to: its size in pixels, the safe area (the part not covered
// by notches or rounded corners) and whether the display may dim and sleep.
#include "platform/math/Rect.h"

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
  public:
    static int width();
    static int height();
    // The window calls this on start and on every resize (headless runs: the --width and
    // --height options). Input learns the size from here too. Sizes below 1 become 1.
    static void SetSize(int width, int height);

    // The whole screen unless a platform (or a test) set one; kept inside the screen.
    static Rect safeArea();
    static void SetSafeArea(const Rect& area);
    static void ClearSafeArea();

    // NeverSleep keeps the display awake (the desktop screen saver is held off while a
    // window exists); seconds or SystemSetting let the system decide.
    static int sleepTimeout();
    static void SetSleepTimeout(int value);
};
