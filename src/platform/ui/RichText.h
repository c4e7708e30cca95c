#pragma once
// The markup texts accept: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=red> (quotes
// allowed), <b>, <i> (shown upright), <size=N>, each closed by its </tag>. Anything else
// that looks like a tag is shown as written.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

struct StyledChar {
    uint32_t codePoint = 0;
    Color color;
    bool bold = false;
    float size = 0;
};

// Decodes `text` (UTF-8) into styled characters starting from the given style; with
// `rich` off the tags are plain text.
void ParseRichText(std::string_view text, bool rich, const StyledChar& base, std::vector<StyledChar>& out);
