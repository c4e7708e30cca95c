#pragma once
// The F3 overlay: frame time (number and a graph of the last frames), physics time and object
// counts, drawn through the UiBatch with the built-in pixel font. The app toggles it; when it is
// off, nothing is recorded or drawn.
#include <array>
#include <vector>

#include "platform/render/UiBatch.h"

struct FrameOverlayStats {
    float frameMs = 0;
    float physicsMs = 0;
    float renderMs = 0;
    int objects = 0;
    int renderers = 0;
    int visible = 0;
    int drawCalls = 0;
    int triangles = 0;
};

class FrameOverlay {
public:
    bool enabled = false;
    void Toggle() { enabled = !enabled; }

    // Adds this frame to the graph and the overlay to the UiBatch (screen size in pixels).
    void Draw(const FrameOverlayStats& stats, int screenWidth, int screenHeight);

    static constexpr int kHistory = 120;

private:
    std::array<float, kHistory> history_{};
    int next_ = 0;
    std::vector<UiVertex> vertices_;
};
