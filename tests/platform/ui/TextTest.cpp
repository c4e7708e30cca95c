/*
 * Lays out labels and checks the glyph meshes they produce, along with font fallback and rich text
 * parsing. Mesh turns a label into vertices, six to a glyph, and Bounds reduces these to a
 * rectangle in the label's own space, whose origin is the centre of the box. The last tests cover
 * the mesh a label keeps: it must follow later changes to the settings and be appended to whatever
 * the target already holds.
 */
#include <functional>

#include "UiFixture.h"
#include "platform/ui/Font.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace {
class TextTest : public UiFixture {
  protected:
    // The default box reaches from -200 to 200 across and from -100 to 100 up, with text starting
    // in its upper left corner.
    Text* Label(const std::string& s, Vector2 size = {400, 200}) {
        Text* t = UiFactory::CreateText(root(), "Label", s, 32, TextAnchor::UpperLeft, Color::white(), size);
        return t;
    }
    // Starts from an empty mesh on each call because PopulateMesh appends; a reused one would
    // count earlier glyphs again.
    UiMesh Mesh(Text* t) {
        UiMesh m;
        t->PopulateMesh(m, {});
        return m;
    }
};

Rect Bounds(const UiMesh& m) {
    // The limits start inside out so that the first vertex replaces them. A mesh without vertices
    // would return that inverted rectangle, so callers need some text.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const UiVertex& v : m.vertices()) {
        x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}
}  // namespace

TEST_F(TextTest, DejaVuIsLoadedFromTheSystem) {
    // The built-in font is the bitmap fallback, so this test needs a machine with system fonts
    // installed.
    EXPECT_FALSE(Font::Default()->isBuiltIn());
    EXPECT_FALSE(Font::DefaultBold()->isBuiltIn());
    EXPECT_NE(Font::Default(), Font::DefaultBold());
}

TEST_F(TextTest, EmojiMarksTheFontLacksUseTheirPlainDingbat) {
    const FontFace& face = Font::Default()->FaceFor(36);
    // Both lookups must succeed first; two null results would compare equal and make the checks
    // below meaningless.
    ASSERT_TRUE(face.Find(0x2718) && face.Find('?'));
    EXPECT_EQ(face.Find(0x274C), face.Find(0x2718)) << "the cross mark";
    // 0x10FFFF is the last Unicode code point and a noncharacter, so a font is not expected to
    // have a glyph for it.
    EXPECT_EQ(face.Find(0x10FFFF), face.Find('?')) << "anything else unknown";
}

TEST_F(TextTest, MissingFontLogsOnceAndFallsBack) {
    const std::string path = "/no/such/dir/Missing.ttf";
    std::shared_ptr<Font> a = Font::Load(path);
    std::shared_ptr<Font> b = Font::Load(path);
    EXPECT_TRUE(a->isBuiltIn());
    // The same pointer twice: the failed load is remembered under its path, which is also why the
    // message appears once.
    EXPECT_EQ(a, b);
    EXPECT_EQ(log.Count("Font '/no/such/dir/Missing.ttf' cannot be opened; using the built-in bitmap font"),
              1);

    // Text in the fallback still draws, glyph by glyph.
    Text* t = Label("Hi!");
    t->font = a;
    UiMesh m = Mesh(t);
    EXPECT_EQ(m.vertices().size(), 3u * 6u);
    EXPECT_TRUE(m.runs().front().texture->pointFilter);
}

TEST_F(TextTest, NotAFontFileFallsBackToo) {
    // This file exists and can be opened, so the failure comes from its contents and not from the
    // path.
    const std::string path = ::testing::TempDir() + "/not-a-font.ttf";
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("this is not a font", f);
    std::fclose(f);
    EXPECT_TRUE(Font::Load(path)->isBuiltIn());
    EXPECT_TRUE(log.Contains("is not a TrueType font"));
}

TEST_F(TextTest, WrapsAtWordsAndAligns) {
    Text* t = Label("alpha beta gamma delta", {200, 400});
    EXPECT_GT(t->lineCount(), 1);
    const Rect wrapped = Bounds(Mesh(t));
    // Half a unit of slack lets a glyph's edge pass the box slightly.
    EXPECT_LE(wrapped.xMax(), 100.5f);  // inside the 200 wide box (origin at its centre)
    EXPECT_GE(wrapped.xMin(), -100.5f);
    EXPECT_LE(wrapped.yMax(), 200.5f);

    // The same words in the same box: turning wrapping off must give one line that is wider than
    // the 200 units available.
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(t->lineCount(), 1);
    EXPECT_GT(t->preferredWidth(), 200);

    t->text = "ab";
    t->alignment = TextAnchor::LowerRight;
    const Rect right = Bounds(Mesh(t));
    // The lower right corner of the 200x400 box is (100, -200). The margins allow for space
    // between a glyph's ink and the edge of its line.
    EXPECT_NEAR(right.xMax(), 100, 4);
    EXPECT_LT(right.yMin(), -190);
    t->alignment = TextAnchor::MiddleCenter;
    const Rect centre = Bounds(Mesh(t));
    EXPECT_NEAR(centre.center().x, 0, 2);
}

TEST_F(TextTest, ALineBreakDrawsNothing) {
    Text* t = Label("ab\ncd", {300, 200});
    EXPECT_EQ(t->lineCount(), 2);
    EXPECT_EQ(Mesh(t).vertices().size(), 4u * 6u);  // four letters, no "?" for the break
}

TEST_F(TextTest, TruncateDropsLinesBelowTheBox) {
    // Four lines at size 32 need at least about 128 units, more than the 80 available, while the
    // first line fits.
    Text* t = Label("one\ntwo\nthree\nfour", {300, 80});
    t->verticalOverflow = VerticalWrapMode::Overflow;
    const size_t all = Mesh(t).vertices().size();
    t->verticalOverflow = VerticalWrapMode::Truncate;
    const size_t kept = Mesh(t).vertices().size();
    EXPECT_LT(kept, all);
    EXPECT_GT(kept, 0u);
}

TEST_F(TextTest, BestFitShrinksUntilItFits) {
    Text* t = Label("A fairly long sentence that cannot fit at forty", {300, 100});
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 8;
    t->resizeTextMaxSize = 40;
    // Lays the text out before the chosen size is read.
    Mesh(t);
    EXPECT_LT(t->fontSizeUsed(), 40);
    EXPECT_GE(t->fontSizeUsed(), 8);
    EXPECT_LE(Bounds(Mesh(t)).height, 100.5f);
}

TEST_F(TextTest, RichTextColoursAndStripsTags) {
    std::vector<StyledChar> chars;
    StyledChar base;
    base.color = Color(1, 1, 1, 0.5f);
    base.size = 20;
    // The six characters of the unknown tag are kept as text, so the result is a, b, c, d and then
    // "<nope>" from index 4: ten in all.
    ParseRichText("a<color=#FF0000>b<b>c</b></color><size=40>d</size><nope>", true, base, chars);
    ASSERT_EQ(chars.size(), 10u);  // a b c d and the unknown tag as written
    EXPECT_EQ(chars[0].color, base.color);
    EXPECT_EQ(chars[1].color, Color(1, 0, 0, 0.5f));  // the tag's colour, the text's alpha
    EXPECT_TRUE(chars[2].bold);
    EXPECT_FALSE(chars[1].bold);
    EXPECT_FLOAT_EQ(chars[3].size, 40);
    EXPECT_EQ(chars[4].codePoint, static_cast<uint32_t>('<'));
    EXPECT_EQ(Text::PlainText("<color=red>Level</color> <b>5</b>"), "Level 5");

    ParseRichText("<b>x</b>", false, base, chars);
    // With markup off the tags count as text: 3 + 1 + 4 = 8. The ten characters from the call
    // before are gone, so the parser replaces the output and does not append to it.
    EXPECT_EQ(chars.size(), 8u);
    // 0xFF cannot occur in UTF-8 and 0xC3 starts a two-byte sequence that ends here. Both become
    // U+FFFD, the replacement character.
    ParseRichText("\xFF\xC3", true, base, chars);  // broken UTF-8 shows, one mark a byte
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[1].codePoint, 0xFFFDu);

    Text* t = Label("<color=#00FF00>go</color>");
    const UiMesh m = Mesh(t);
    ASSERT_FALSE(m.vertices().empty());
    EXPECT_EQ(m.vertices().front().color, Color32(0, 255, 0, 255));
}

TEST_F(TextTest, CaretSitsBetweenCharacters) {
    Text* t = Label("abc");
    const size_t glyphs = Mesh(t).vertices().size();
    // Index 3 is the position after the last letter, one past the final character. The caret adds
    // a single quad, hence six more vertices.
    t->caretIndex = 3;
    UiMesh m = Mesh(t);
    ASSERT_EQ(m.vertices().size(), glyphs + 6);
    // The caret is drawn after the glyphs and has no texture, so it needs a run of its own.
    EXPECT_EQ(m.runs().back().texture, nullptr);
    const Rect text = Bounds(Mesh(t));
    // Points are in the label's own space, as the bounds are. Beyond the end of the line the
    // answer is the character count; left of the start it is 0.
    EXPECT_EQ(t->CharacterIndexAt({text.xMax() + 50, text.center().y}), 3);
    EXPECT_EQ(t->CharacterIndexAt({-500, text.center().y}), 0);
}

// The mesh is kept between frames: every setting it depends on must still show at once.
TEST_F(TextTest, MeshFollowsEveryChangeAfterItWasKept) {
    // The name in an entry is printed on failure. The function is applied to a label that already
    // has a mesh and to a new one, so a new setting that affects the mesh needs just one more
    // entry here.
    const std::vector<std::pair<const char*, std::function<void(Text*)>>> changes = {
        {"text", [](Text* t) { t->text = "Other words here"; }},
        {"colour", [](Text* t) { t->color = Color::red(); }},
        {"font size", [](Text* t) { t->fontSize = 20; }},
        {"bold", [](Text* t) { t->fontStyle = FontStyle::Bold; }},
        {"alignment", [](Text* t) { t->alignment = TextAnchor::LowerRight; }},
        {"box size", [](Text* t) { t->GetComponent<RectTransform>()->sizeDelta = {120, 300}; }},
        {"overflow", [](Text* t) { t->horizontalOverflow = HorizontalWrapMode::Overflow; }},
        {"line spacing", [](Text* t) { t->lineSpacing = 2; }},
        {"best fit", [](Text* t) { t->resizeTextForBestFit = true; }},
        {"caret", [](Text* t) { t->caretIndex = 3; }},
        {"markup off", [](Text* t) { t->richText = false; }},
    };
    // The bold tag and the several words matter: without them, switching markup or wrapping off
    // would change nothing.
    const std::string start = "Some <b>long</b> words that wrap";
    for (const auto& [what, change] : changes) {
        Text* kept = Label(start, {250, 200});
        // The result is dropped on purpose. This call makes the label keep a mesh, which the
        // change below must make out of date.
        Mesh(kept);
        change(kept);
        Text* fresh = Label(start, {250, 200});
        change(fresh);
        const UiMesh a = Mesh(kept), b = Mesh(fresh);
        ASSERT_EQ(a.vertices().size(), b.vertices().size()) << what;
        // Two empty meshes would be equal too, so there must be something to compare.
        ASSERT_GT(a.vertices().size(), 0u) << what;
        for (size_t i = 0; i < a.vertices().size(); ++i) {
            EXPECT_EQ(a.vertices()[i].position, b.vertices()[i].position) << what << " vertex " << i;
            EXPECT_EQ(a.vertices()[i].color, b.vertices()[i].color) << what << " vertex " << i;
        }
        // Runs are compared as well, since equal vertices drawn with the wrong texture would still
        // look wrong.
        ASSERT_EQ(a.runs().size(), b.runs().size()) << what;
        for (size_t i = 0; i < a.runs().size(); ++i) EXPECT_EQ(a.runs()[i].texture, b.runs()[i].texture) << what;
    }
}

TEST_F(TextTest, KeptMeshIsAddedAfterWhatTheMeshHolds) {
    Text* t = Label("Hi");
    const UiMesh alone = Mesh(t);
    UiMesh m;
    m.AddQuad(Rect(0, 0, 1, 1), Rect(0, 0, 1, 1), Color32(1, 2, 3, 4));
    t->PopulateMesh(m, {});
    t->PopulateMesh(m, {});
    ASSERT_EQ(m.vertices().size(), 6 + 2 * alone.vertices().size());
    // The quad fills vertices 0 to 5, so the text begins at 6, at the same position as when it is
    // drawn alone.
    EXPECT_EQ(m.vertices()[6].position, alone.vertices()[0].position);
    ASSERT_EQ(m.runs().size(), 2u) << "the plain quad, then both copies of the text in one run";
    EXPECT_EQ(m.runs()[1].first, 6);
    EXPECT_EQ(m.runs()[1].count, static_cast<int>(2 * alone.vertices().size()));
}
