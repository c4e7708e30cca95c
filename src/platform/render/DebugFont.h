#pragma once
// A tiny built-in 5x7 pixel font (digits, capitals and a little punctuation) for debug text that
// must work without any font file: the frame overlay, test scenes. Lower case is drawn as upper
// case; other characters leave a gap. Text goes into the UiBatch as untextured quads.
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/UiBatch.h"

class DebugFont {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;

    // Appends the text with its top-left corner at topLeft (screen pixels, y up); each font pixel
    // is `scale` screen pixels. Returns the width drawn.
    static float Append(std::vector<UiVertex>& out, std::string_view text, Vector2 topLeft, float scale, Color32 color);
    static float Width(std::string_view text, float scale);
    // Appends one solid rectangle (two triangles).
    static void AppendRect(std::vector<UiVertex>& out, const Rect& rect, Color32 color);
};
