/*
 * Draws a panel with four lines of figures and a bar graph of recent frame times. Each call while
 * enabled stores one sample in a ring, so it should be called once per frame. The panel is then
 * rebuilt from nothing in vertices_ and handed to the UiBatch in one go, with later shapes lying
 * over earlier ones. Switching it off keeps the old samples, which show up again beside the new
 * ones later.
 */
#include "platform/render/FrameOverlay.h"

#include <algorithm>
#include <cstdio>

#include "platform/render/DebugFont.h"

void FrameOverlay::Draw(const FrameOverlayStats& s, int screenWidth, int screenHeight) {
    if (!enabled) return;
    history_[static_cast<size_t>(next_)] = s.frameMs;
    // After this step next_ points at the oldest sample, which is where the graph loop starts.
    next_ = (next_ + 1) % kHistory;

    constexpr float kScale = 2.0f, kLine = 18.0f, kPad = 8.0f, kGraphHeight = 60.0f;
    const float left = 10.0f, top = static_cast<float>(screenHeight) - 10.0f;
    // Leaves 10 pixels on either side, so the panel shrinks on screens narrower than 380.
    const float width = std::min(static_cast<float>(screenWidth) - 20.0f, 360.0f);
    vertices_.clear();

    // snprintf cuts a line at 63 characters, so large counts cannot overrun the buffer.
    char lines[4][64];
    const float fps = s.frameMs > 0.0f ? 1000.0f / s.frameMs : 0.0f;
    std::snprintf(lines[0], sizeof(lines[0]), "FRAME %.2f MS  %.0f FPS", static_cast<double>(s.frameMs), static_cast<double>(fps));
    std::snprintf(lines[1], sizeof(lines[1]), "PHYSICS %.2f MS  RENDER %.2f MS", static_cast<double>(s.physicsMs),
                  static_cast<double>(s.renderMs));
    std::snprintf(lines[2], sizeof(lines[2]), "OBJECTS %d  RENDERERS %d/%d", s.objects, s.visible, s.renderers);
    std::snprintf(lines[3], sizeof(lines[3]), "DRAWS %d  TRIS %d", s.drawCalls, s.triangles);

    // Padding above the text, between text and graph, and below the graph: 16 + 72 + 60 + 8 = 156
    // pixels.
    const float height = kPad * 2 + 4 * kLine + kGraphHeight + kPad;
    DebugFont::AppendRect(vertices_, Rect(left, top - height, width, height), Color32(0, 0, 0, 170));
    for (int i = 0; i < 4; ++i)
        DebugFont::Append(vertices_, lines[i], {left + kPad, top - kPad - static_cast<float>(i) * kLine}, kScale,
                          Color32(235, 235, 235, 255));

    // The graph: one bar per frame, oldest on the left; 33 ms fills it, the line marks 60 fps.
    const float graphBottom = top - height + kPad;
    // At full width this is 344 / 120, about 2.87 pixels per bar.
    const float barWidth = (width - 2 * kPad) / static_cast<float>(kHistory);
    for (int i = 0; i < kHistory; ++i) {
        const float ms = history_[static_cast<size_t>((next_ + i) % kHistory)];
        // Slots not yet filled hold 0 and leave a gap on the left.
        if (ms <= 0.0f) continue;
        // 16.7 ms reaches about 30 of the 60 pixels; a 50 ms frame is cut off at the top.
        const float h = std::min(ms / 33.3f, 1.0f) * kGraphHeight;
        const Color32 c = ms <= 16.7f ? Color32(80, 220, 90, 255) : ms <= 33.3f ? Color32(240, 200, 60, 255) : Color32(240, 70, 60, 255);
        // Half a pixel is left between bars, but a bar never gets thinner than one pixel on a
        // narrow panel.
        DebugFont::AppendRect(vertices_, Rect(left + kPad + static_cast<float>(i) * barWidth, graphBottom, std::max(1.0f, barWidth - 0.5f), h), c);
    }
    // Half the height stands for 16.65 ms, so this position depends on the 33.3 used to scale the
    // bars. Added after them, it stays visible on top.
    DebugFont::AppendRect(vertices_, Rect(left + kPad, graphBottom + kGraphHeight * 0.5f, width - 2 * kPad, 1.0f),
                          Color32(255, 255, 255, 120));
    UiBatch::AddTriangles(vertices_.data(), static_cast<int>(vertices_.size()), nullptr);
}
