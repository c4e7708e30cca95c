#pragma once
// A text label: UTF-8 text in a font and size (canvas units), aligned to one of nine
// points of its rectangle, wrapped at word boundaries, with optional markup (RichText.h).
//
// Overflow: with Wrap, lines break to fit the width; with Overflow they run on. Vertical
// Truncate drops the lines that end below the rectangle (the first line always shows);
// Overflow draws them all. Best fit shrinks the size (between the min and max sizes)
// until the text fits.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
    TT_COMPONENT(Text)
    void ListFields(FieldTable& t) override;

    std::string text;
    std::shared_ptr<Font> font;      // null: DejaVu Sans
    std::shared_ptr<Font> boldFont;  // null: the bold DejaVu with the default font, else `font`
    int fontSize = 32;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // Input fields draw their caret through the text: before character caretIndex (-1: none).
    int caretIndex = -1;
    Color caretColor = Color(0.2f, 0.2f, 0.2f, 1);
    float caretWidth = 3;

    // The size the text wants: unwrapped width, and height when wrapped at its width.
    float preferredWidth();
    float preferredHeight();
    // The size best fit chose last time (fontSize without best fit).
    int fontSizeUsed() const { return sizeUsed_; }
    int lineCount();
    // What the text shows once markup is taken out.
    static std::string PlainText(std::string_view text);

    // The character whose left half is nearest a point in the object's own space (the
    // character count when past the end): where a click puts the caret.
    int CharacterIndexAt(Vector2 local);

    void PopulateMesh(UiMesh& mesh, const MeshContext& context) override;

    struct Layout;  // the glyphs and lines of the last layout

  private:
    // Everything the drawn mesh depends on: while it matches, last frame's mesh is reused
    // (most labels stay the same for many frames, and laying out text is the costly part).
    struct MeshKey {
        std::shared_ptr<Font> regular, bold;  // held so the cached glyph atlases stay alive
        int fontSize = 0, minSize = 0, maxSize = 0, caretIndex = -1;
        FontStyle fontStyle = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
        VerticalWrapMode vertical = VerticalWrapMode::Truncate;
        bool richText = true, bestFit = false;
        float lineSpacing = 1, caretWidth = 0, pixelsPerUnit = 0;
        Color color, caretColor;
        Rect area;
        bool operator==(const MeshKey&) const = default;
    };
    void Lay(Layout& out, float pixelsPerUnit, bool wrap, float size);
    void LayToFit(Layout& out, float pixelsPerUnit);
    void BuildMesh(UiMesh& mesh, const Rect& area);
    int sizeUsed_ = 32;
    float lastPixelsPerUnit_ = 1;
    bool meshCached_ = false;
    MeshKey meshKey_;
    std::string meshText_;
    UiMesh cachedMesh_;
};
