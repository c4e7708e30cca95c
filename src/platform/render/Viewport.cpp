#include "platform/render/Viewport.h"

#include <algorithm>

namespace {
struct ViewportState {
    // The same default as the UI's Screen, so the two agree before anyone sets a size.
    int width = 1920;
    int height = 1080;
    EventList<int, int> changed;
};

ViewportState& S() {
    static ViewportState s;
    return s;
}
}  // namespace

int Viewport::width() { return S().width; }
int Viewport::height() { return S().height; }

void Viewport::SetSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == S().width && height == S().height) return;
    S().width = width;
    S().height = height;
    S().changed.Invoke(width, height);
}

EventList<int, int>& Viewport::onSizeChanged() { return S().changed; }
