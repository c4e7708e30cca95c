/*
 * Turns a string, with or without markup, into textured quads and an optional caret. Lay parses,
 * measures, breaks and places the characters; LayToFit chooses the font size and may call Lay many
 * times to do so. Measuring, hit testing and drawing each lay the text out afresh, while
 * PopulateMesh avoids that for an unchanged label by keeping the finished mesh. It also stores the
 * pixel scale that the measuring methods reuse, so their results follow the last one drawn with.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Utf8.h"

// The result of one layout pass, in canvas units. It knows nothing of alignment: x counts from the
// start of the character's own line and baselines from the top of the block, and BlockOrigin and
// LineShift are added by whoever uses it.
struct Text::Layout {
    struct Char {
        StyledChar style;
        const FontFace* face = nullptr;
        float k = 1;  // face pixels to canvas units
        float x = 0;
        float advance = 0;
        int line = 0;
    };
    struct Line {
        // Indices into chars, with end exclusive. The range includes the space or newline that
        // ended the line.
        int begin = 0, end = 0;
        float width = 0;
        // Descent is zero or negative, as it lies below the baseline.
        float ascent = 0, descent = 0, height = 0;
        float baseline = 0;  // from the top of the block, negative downwards
    };
    std::vector<Char> chars;
    std::vector<Line> lines;
    float width = 0;   // the widest line
    float height = 0;  // the whole block
};

namespace {
const char* AnchorName(TextAnchor a) {
    static constexpr const char* kNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                             "MiddleLeft", "MiddleCenter", "MiddleRight",
                                             "LowerLeft",  "LowerCenter",  "LowerRight"};
    return kNames[static_cast<int>(a)];
}

int Column(TextAnchor a) {
    // The anchors run row by row in threes, in the order of kNames: LowerCenter is 7, so its
    // column is 1 and its row 2.
    return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower

bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t';
}
}  // namespace

void Text::ListFields(FieldTable& t) {
    Graphic::ListFields(t);
    t("text", text);
    t("fontSize", fontSize);
    t.Show("alignment", [this] { return AnchorName(alignment); });
    t.Copied(font);
    t.Copied(boldFont);
    t.Copied(fontStyle);
    t.Copied(alignment);
    t.Copied(richText);
    t.Copied(lineSpacing);
    t.Copied(horizontalOverflow);
    t.Copied(verticalOverflow);
    t.Copied(resizeTextForBestFit);
    t.Copied(resizeTextMinSize);
    t.Copied(resizeTextMaxSize);
    t.Copied(caretIndex);
    t.Copied(caretColor);
    t.Copied(caretWidth);
}

std::string Text::PlainText(std::string_view source) {
    std::vector<StyledChar> chars;
    // Markup is always parsed here, whatever a label's richText says, so the tags drop out.
    ParseRichText(source, true, StyledChar{}, chars);
    std::string out;
    for (const StyledChar& c : chars) Utf8::Append(out, c.codePoint);
    return out;
}

// Lays the text out at one base size, replacing whatever L held. ppu is the number of screen
// pixels per canvas unit; it selects the font faces, while all results stay in canvas units.
void Text::Lay(Layout& L, float ppu, bool wrap, float size) {
    L = Layout{};
    const Rect area = rectTransform() ? rectTransform()->rect() : Rect{};
    std::shared_ptr<Font> regular = font ? font : Font::Default();
    // A custom regular font also serves for bold when no bold one is set, rather than mixing in
    // the default family.
    std::shared_ptr<Font> bold = boldFont ? boldFont : (font ? font : Font::DefaultBold());

    StyledChar base;
    base.color = color;
    base.bold = fontStyle == FontStyle::Bold;
    base.size = size;
    std::vector<StyledChar> styled;
    ParseRichText(text, richText, base, styled);

    L.chars.resize(styled.size());
    for (size_t i = 0; i < styled.size(); ++i) {
        Layout::Char& c = L.chars[i];
        c.style = styled[i];
        Font& f = c.style.bold ? *bold : *regular;
        // The face is chosen for the size on screen and k scales it back. Size 20 at ppu 2 asks
        // for 40 pixels; if the face has that size, k is 0.5 and an advance of 22 pixels becomes
        // 11 units.
        c.face = &f.FaceFor(c.style.size * ppu);
        c.k = c.style.size / c.face->pixelSize;
        const Glyph* g = c.face->Find(c.style.codePoint);
        // Newlines and characters without a glyph take no room.
        c.advance = c.style.codePoint == '\n' || !g ? 0 : g->advance * c.k;
        // Kerning goes into the previous character's advance, and only between characters of the
        // same face. It is done before breaking, so the measured widths already include it.
        if (i > 0 && L.chars[i - 1].face == c.face)
            L.chars[i - 1].advance +=
                f.Kerning(L.chars[i - 1].style.codePoint, c.style.codePoint, c.face->pixelSize) * c.k;
    }

    // Greedy breaking at spaces; a word longer than the line is broken between letters.
    const int n = static_cast<int>(L.chars.size());
    const bool doWrap = wrap && area.width > 0;
    // Running up to and including n gives empty text one line, and text ending in a newline a last
    // empty one for the caret.
    for (int i = 0; i <= n;) {
        int j = i, lastSpace = -1, end = -1, next = -1;
        float x = 0;
        for (; j < n && L.chars[j].style.codePoint != '\n'; ++j) {
            const float w = x + L.chars[j].advance;
            // Spaces may hang over the edge without causing a break. The test j > i keeps at least
            // one character on each line, without which a very narrow area would loop forever; the
            // 0.01 absorbs rounding.
            if (doWrap && w > area.width + 0.01f && j > i && !IsSpace(L.chars[j].style.codePoint)) {
                // Breaks after the last space, or before the current letter if there was none.
                // With advances of 10 and a width of 35, "ab cd" overflows at c, so the first line
                // ends at index 3 and the next begins with c.
                end = next = lastSpace >= 0 ? lastSpace + 1 : j;
                break;
            }
            if (IsSpace(L.chars[j].style.codePoint)) lastSpace = j;
            x = w;
        }
        if (end < 0) {
            end = j < n ? j + 1 : n;  // the newline belongs to its line
            // Steps over the newline, or past n, which ends the loop.
            next = j + 1;
        }
        Layout::Line line;
        line.begin = i;
        line.end = end;
        L.lines.push_back(line);
        i = next;
    }

    for (size_t li = 0; li < L.lines.size(); ++li) {
        Layout::Line& line = L.lines[li];
        float x = 0, visibleWidth = 0;
        for (int k = line.begin; k < line.end; ++k) {
            Layout::Char& c = L.chars[k];
            c.x = x;
            c.line = static_cast<int>(li);
            x += c.advance;
            // Trailing spaces do not count towards the width, so they do not push centred or
            // right-aligned text aside.
            if (!IsSpace(c.style.codePoint) && c.style.codePoint != '\n') visibleWidth = x;
            line.ascent = std::max(line.ascent, c.face->ascent * c.k);
            line.descent = std::min(line.descent, c.face->descent * c.k);
            line.height = std::max(line.height, c.face->lineHeight() * c.k);
        }
        if (line.height == 0) {  // an empty line keeps the base size's height
            const FontFace& face = regular->FaceFor(size * ppu);
            const float k = size / face.pixelSize;
            line.ascent = face.ascent * k;
            line.descent = face.descent * k;
            line.height = face.lineHeight() * k;
        }
        line.width = visibleWidth;
        // The first baseline lies one ascent below the top; later ones follow at their own line
        // height times lineSpacing. With ascent 16, descent -5, height 24 and spacing 1, two lines
        // have baselines -16 and -40 and the block is 45 high.
        line.baseline = li == 0 ? -line.ascent : L.lines[li - 1].baseline - line.height * lineSpacing;
        L.width = std::max(L.width, line.width);
    }
    if (!L.lines.empty()) L.height = -(L.lines.back().baseline + L.lines.back().descent);
}

// Lays the text out at fontSize or, with best fit on, at the largest size that fits, found by
// binary search. The search relies on smaller sizes fitting whenever a larger one does.
void Text::LayToFit(Layout& L, float ppu) {
    const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    if (!resizeTextForBestFit) {
        sizeUsed_ = fontSize;
        Lay(L, ppu, wrap, static_cast<float>(fontSize));
        return;
    }
    const Rect area = rectTransform() ? rectTransform()->rect() : Rect{};
    auto fits = [&](int size) {
        Lay(L, ppu, wrap, static_cast<float>(size));
        // Wrapped lines are already broken to the width, so only unwrapped text has its width
        // tested. Half a unit of excess is tolerated.
        return L.height <= area.height + 0.5f && (wrap || L.width <= area.width + 0.5f);
    };
    // Starting best at the minimum means that size is used even when nothing fits.
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize), best = lo;
    while (lo <= hi) {
        // From 10 to 40 the first try is 25; if it fits, 26 to 40 remain and 33 is next.
        const int mid = (lo + hi) / 2;
        if (fits(mid))
            best = mid, lo = mid + 1;
        else
            hi = mid - 1;
    }
    sizeUsed_ = best;
    // The last size tried may not be the best one, so L has to be filled again.
    Lay(L, ppu, wrap, static_cast<float>(best));
}

// The width without any wrapping, at fontSize even when best fit would draw another size.
float Text::preferredWidth() {
    Layout L;
    Lay(L, lastPixelsPerUnit_, false, static_cast<float>(fontSize));
    return L.width;
}

// Wraps at the present width of the rectangle, so the width must be settled before the height is
// asked for.
float Text::preferredHeight() {
    Layout L;
    Lay(L, lastPixelsPerUnit_, horizontalOverflow == HorizontalWrapMode::Wrap, static_cast<float>(fontSize));
    return L.height;
}

// Counts the lines at the size actually used, including those that truncation would hide.
int Text::lineCount() {
    Layout L;
    LayToFit(L, lastPixelsPerUnit_);
    return static_cast<int>(L.lines.size());
}

namespace {
// Where the block's top-left goes and how far each line shifts, from the alignment.
Vector2 BlockOrigin(const Rect& area, float blockHeight, TextAnchor a) {
    // With y running up, an area from 0 to 100 and a block 40 high start at 100, 70 or 40 for
    // upper, middle and lower.
    const float top = Row(a) == 0   ? area.yMax()
                      : Row(a) == 1 ? area.center().y + blockHeight * 0.5f
                                    : area.yMin() + blockHeight;
    return {area.xMin(), top};
}

float LineShift(const Rect& area, float lineWidth, TextAnchor a) {
    const int col = Column(a);
    // Negative for a line wider than the area: centred text then sticks out equally on both sides,
    // right-aligned text on the left.
    return col == 0 ? 0.0f : col == 1 ? (area.width - lineWidth) * 0.5f : area.width - lineWidth;
}
}  // namespace

// Finds the caret index for a point in the rectangle's own coordinates, using the same layout and
// alignment as drawing.
int Text::CharacterIndexAt(Vector2 local) {
    Layout L;
    LayToFit(L, lastPixelsPerUnit_);
    if (L.lines.empty()) return 0;
    const Rect area = rectTransform() ? rectTransform()->rect() : Rect{};
    const Vector2 origin = BlockOrigin(area, L.height, alignment);
    // Moves down while the point is below the bottom of the line, so points above the block land
    // on the first line and those beneath it on the last.
    size_t li = 0;
    while (li + 1 < L.lines.size() && local.y < origin.y + L.lines[li].baseline + L.lines[li].descent) ++li;
    const Layout::Line& line = L.lines[li];
    const float x = local.x - origin.x - LineShift(area, line.width, alignment);
    for (int k = line.begin; k < line.end; ++k) {
        const Layout::Char& c = L.chars[k];
        // The left half of a character means before it, the right half after it. A newline returns
        // its own index, which keeps the caret on that line.
        if (c.style.codePoint == '\n' || x < c.x + c.advance * 0.5f) return k;
    }
    return line.end;
}

void Text::PopulateMesh(UiMesh& mesh, const MeshContext& context) {
    // The lower bound keeps the requested face size above zero.
    lastPixelsPerUnit_ = std::max(0.01f, context.pixelsPerUnit);
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    // Holds what the mesh depends on besides the text, with the fonts already resolved. A new
    // field that affects layout or drawing must be added here too, or the label keeps showing its
    // old mesh.
    MeshKey key{font ? font : Font::Default(),
                boldFont ? boldFont : (font ? font : Font::DefaultBold()),
                fontSize,
                resizeTextMinSize,
                resizeTextMaxSize,
                caretIndex,
                fontStyle,
                alignment,
                horizontalOverflow,
                verticalOverflow,
                richText,
                resizeTextForBestFit,
                lineSpacing,
                caretWidth,
                lastPixelsPerUnit_,
                color,
                caretColor,
                rt->rect()};
    // The text is compared in place, not copied into the key, so an unchanged label costs no allocation.
    if (!meshCached_ || text != meshText_ || !(key == meshKey_)) {
        cachedMesh_.Clear();
        BuildMesh(cachedMesh_, key.area);
        // Moved only now, because BuildMesh still reads the area from the key.
        meshKey_ = std::move(key);
        meshText_ = text;
        meshCached_ = true;
    }
    mesh.Append(cachedMesh_);
}

void Text::BuildMesh(UiMesh& mesh, const Rect& area) {
    Layout L;
    LayToFit(L, lastPixelsPerUnit_);
    const Vector2 origin = BlockOrigin(area, L.height, alignment);

    size_t visibleLines = L.lines.size();
    // Whole lines are dropped from the first one that falls more than half a unit below the area.
    // The search starts at the second line, so the first is drawn even when it is too tall.
    if (verticalOverflow == VerticalWrapMode::Truncate)
        for (size_t li = 1; li < L.lines.size(); ++li)
            if (origin.y + L.lines[li].baseline + L.lines[li].descent < area.yMin() - 0.5f) {
                visibleLines = li;
                break;
            }

    for (size_t li = 0; li < visibleLines; ++li) {
        const Layout::Line& line = L.lines[li];
        const Vector2 pen(origin.x + LineShift(area, line.width, alignment), origin.y + line.baseline);
        for (int k = line.begin; k < line.end; ++k) {
            const Layout::Char& c = L.chars[k];
            const Glyph* g = c.face->Find(c.style.codePoint);
            if (!g || g->quad.width <= 0 || g->quad.height <= 0 || IsSpace(c.style.codePoint) ||
                c.style.codePoint == '\n')
                continue;  // a line break is no glyph (the font would draw its "?")
            // The glyph's rectangle is in face pixels relative to the pen on the baseline, hence
            // the scaling by k.
            const Rect quad(pen.x + c.x + g->quad.x * c.k, pen.y + g->quad.y * c.k, g->quad.width * c.k,
                            g->quad.height * c.k);
            // Set for each glyph, since neighbouring characters may come from faces with different
            // atlases.
            mesh.SetTexture(c.face->atlas.get());
            mesh.AddQuad(quad, g->uv, Color32(c.style.color));
        }
    }

    if (caretIndex < 0) return;
    // After the last character the caret sits at the end of its line (or starts a new one).
    const int n = static_cast<int>(L.chars.size());
    // An index past the end counts as the end.
    const int index = std::min(caretIndex, n);
    size_t li = 0;
    float x = 0;
    if (index < n) {
        li = static_cast<size_t>(L.chars[index].line);
        x = L.chars[index].x;
    } else if (n > 0) {
        const Layout::Char& last = L.chars[n - 1];
        // After a final newline the caret belongs at the start of the empty last line, not beside
        // the newline itself.
        li = last.style.codePoint == '\n' ? L.lines.size() - 1 : static_cast<size_t>(last.line);
        x = last.style.codePoint == '\n' ? 0 : last.x + last.advance;
    }
    // A caret on a truncated line is hidden along with it.
    if (L.lines.empty() || li >= visibleLines) return;
    const Layout::Line& line = L.lines[li];
    const float lineX = origin.x + LineShift(area, line.width, alignment) + x;
    mesh.SetTexture(nullptr);
    // Centred on the insertion point and as tall as its line's glyphs: ascent 16 and descent -5
    // give a bar of 21, starting 5 below the baseline.
    mesh.AddQuad(Rect(lineX - caretWidth * 0.5f, origin.y + line.baseline + line.descent, caretWidth,
                      line.ascent - line.descent),
                 Rect(0, 0, 1, 1), Color32(caretColor));
}
