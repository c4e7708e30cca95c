#pragma once
// The size in pixels of the surface the cameras draw to: the window's drawable area, or the
// --width/--height of a headless run. The window sets it on open and on every resize; the app
// forwards onSizeChanged to the UI's Screen (the UI layer sits above this one), so there is one
// source for the size.
#include "platform/core/EventList.h"

class Viewport {
public:
    static int width();
    static int height();
    // Sizes below 1 become 1. Raises onSizeChanged when the size really changes.
    static void SetSize(int width, int height);

    static EventList<int, int>& onSizeChanged();
};
