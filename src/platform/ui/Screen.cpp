/*
 * Holds the process-wide screen size, safe area and sleep setting in one shared state, and passes
 * changes on to Input and SDL. The sleep setting may be chosen before video is up; it is stored
 * then and applied by the next SetSize.
 */
#include "platform/ui/Screen.h"

#include <SDL.h>

#include <algorithm>

#include "platform/input/Input.h"

namespace {
struct ScreenState {
    int width = 1920;
    int height = 1080;
    bool hasSafeArea = false;
    Rect safeArea;
    int sleepTimeout = SleepTimeout::SystemSetting;
};

// Built on first use, so calls made during static initialisation find it ready.
ScreenState& S() {
    static ScreenState s;
    return s;
}

void ApplySleepSetting() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    // Any value other than NeverSleep, including a number of seconds, lets the screen saver run.
    if (S().sleepTimeout == SleepTimeout::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}
}  // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}

void Screen::SetSize(int width, int height) {
    S().width = std::max(1, width);
    S().height = std::max(1, height);
    Input::SetScreenSize(S().width, S().height);
    ApplySleepSetting();  // the window may have just been made
}

Rect Screen::safeArea() {
    const ScreenState& s = S();
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    if (!s.hasSafeArea) return {0, 0, w, h};
    // The area is stored as given and clamped on reading, so it follows later resizes: an xMax of
    // 2000 reads as 1920 on a 1920-wide screen.
    const float x0 = std::clamp(s.safeArea.xMin(), 0.0f, w), x1 = std::clamp(s.safeArea.xMax(), 0.0f, w);
    const float y0 = std::clamp(s.safeArea.yMin(), 0.0f, h), y1 = std::clamp(s.safeArea.yMax(), 0.0f, h);
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

void Screen::SetSafeArea(const Rect& area) {
    S().hasSafeArea = true;
    S().safeArea = area;
}

void Screen::ClearSafeArea() {
    S().hasSafeArea = false;
}

int Screen::sleepTimeout() {
    return S().sleepTimeout;
}

void Screen::SetSleepTimeout(int value) {
    S().sleepTimeout = value;
    ApplySleepSetting();
}
