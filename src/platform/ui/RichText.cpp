/*
 * Turns marked-up UTF-8 text into a flat list of characters that each carry their own colour, size
 * and weight. ParseRichText walks the text once; ApplyTag updates the open styles in Styles, and
 * each character then copies the base style and lays the innermost open values over it. A tag that
 * ApplyTag refuses leaves the styles unchanged and comes out as ordinary characters. Tags still
 * open at the end need no closing, as the styles live for one call.
 */
#include "platform/ui/RichText.h"

#include <charconv>
#include <string>

#include "platform/ui/Utf8.h"

namespace {
// Names match exactly, in lower case: "Red" is not found, and the tag is then shown as text.
bool NamedColor(std::string_view name, Color& out) {
    struct Named {
        const char* name;
        const char* hex;
    };
    static constexpr Named kNames[] = {
        {"red", "#FF0000"},     {"green", "#008000"},  {"blue", "#0000FF"},   {"white", "#FFFFFF"},
        {"black", "#000000"},   {"yellow", "#FFFF00"}, {"cyan", "#00FFFF"},   {"aqua", "#00FFFF"},
        {"magenta", "#FF00FF"}, {"grey", "#808080"},   {"gray", "#808080"},   {"orange", "#FFA500"},
        {"purple", "#800080"},  {"brown", "#A52A2A"},  {"lime", "#00FF00"},   {"navy", "#000080"},
        {"silver", "#C0C0C0"},  {"teal", "#008080"},   {"maroon", "#800000"}, {"olive", "#808000"},
    };
    for (const Named& n : kNames)
        if (name == n.name) return Color::FromHex(n.hex, out);
    return false;
}

std::string_view Unquote(std::string_view v) {
    // The length check keeps a lone quote from counting as both ends, where size - 2 would wrap
    // around.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Closing a colour or size returns to the one around it. Each kind is tracked apart, so tags of
// different kinds may close in any order. The italic count changes no character; it only decides
// whether a closing tag has a partner.
struct Styles {
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;
    int italic = 0;
};

// Applies one tag; false when it is not a tag we know (then it is shown as text).
bool ApplyTag(std::string_view tag, Styles& st) {
    if (tag == "b") return ++st.bold, true;
    if (tag == "/b") return st.bold > 0 ? (--st.bold, true) : false;
    if (tag == "i") return ++st.italic, true;
    if (tag == "/i") return st.italic > 0 ? (--st.italic, true) : false;
    if (tag == "/color") return st.colors.empty() ? false : (st.colors.pop_back(), true);
    if (tag == "/size") return st.sizes.empty() ? false : (st.sizes.pop_back(), true);
    if (tag.starts_with("color=")) {
        const std::string_view v = Unquote(tag.substr(6));
        Color c;
        if (!(v.starts_with('#') && Color::FromHex(v, c)) && !NamedColor(v, c)) return false;
        st.colors.push_back(c);
        return true;
    }
    if (tag.starts_with("size=")) {
        const std::string_view v = Unquote(tag.substr(5));
        float size = 0;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
        // The whole value must be a number above zero: "20px" stops at the p and is refused.
        if (ec != std::errc() || end != v.data() + v.size() || size <= 0) return false;
        st.sizes.push_back(size);
        return true;
    }
    return false;
}
}  // namespace

void ParseRichText(std::string_view text, bool rich, const StyledChar& base, std::vector<StyledChar>& out) {
    out.clear();
    Styles st;
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            // After a refused tag only the '<' is output and the scan goes on right behind it, so
            // "<<b>" shows one '<' and still turns bold on.
            if (close != std::string_view::npos && ApplyTag(text.substr(i + 1, close - i - 1), st)) {
                i = close + 1;
                continue;
            }
        }
        StyledChar c = base;
        c.codePoint = Utf8::Next(text, i);
        if (!st.colors.empty()) {
            c.color = st.colors.back();
            c.color.a *= base.color.a;  // fades still fade tagged words
        }
        if (!st.sizes.empty()) c.size = st.sizes.back();
        c.bold = base.bold || st.bold > 0;
        out.push_back(c);
    }
}
