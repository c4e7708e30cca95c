/*
 * Exercises the flat, two-dimensional side of drawing: triangles gathered into draw commands, the
 * debug font and overlay that produce such triangles, and textures held as pixels in memory.
 * UiBatch is reached through static calls, so its content would leak from one test to the next;
 * the tests that use it run on the render fixture, which empties it before and after. The font and
 * texture tests need no engine and stand alone.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/DebugFont.h"
#include "platform/render/FrameOverlay.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/Texture2D.h"

namespace {

// Gives two triangles, thus the six vertices that the calls below pass on.
std::vector<UiVertex> Quad(float x) {
    std::vector<UiVertex> v;
    DebugFont::AppendRect(v, Rect(x, 0, 10, 10), Color32(255, 0, 0, 255));
    return v;
}

class UiBatchTest : public RenderFixture {};

TEST_F(UiBatchTest, RunsWithTheSameTextureAndClipMergeInSubmissionOrder) {
    Texture2D atlas(4, 4), other(4, 4);
    const Rect clip(0, 0, 50, 50);
    const auto q = Quad(0);
    UiBatch::AddTriangles(q.data(), 6, nullptr);
    UiBatch::AddTriangles(q.data(), 6, nullptr);
    UiBatch::AddTriangles(q.data(), 6, &atlas);  // plain ones before it join its draw
    UiBatch::AddTriangles(q.data(), 6, nullptr);  // and after it
    UiBatch::AddTriangles(q.data(), 6, &other);
    UiBatch::AddTriangles(q.data(), 6, &atlas, &clip);
    // The run before this one is clipped and this one is not, so it opens a fourth command. That
    // starts at vertex 24 + 6 + 6 = 36, and seven calls of two triangles make 14.
    UiBatch::AddTriangles(q.data(), 6, nullptr);
    const auto& cmds = UiBatch::Commands();
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].vertexCount, 24);
    EXPECT_EQ(cmds[0].texture, &atlas);
    EXPECT_EQ(cmds[1].texture, &other);
    EXPECT_FALSE(cmds[1].clipped);
    EXPECT_TRUE(cmds[2].clipped);
    EXPECT_EQ(cmds[2].clipRect, clip);
    EXPECT_EQ(cmds[3].firstVertex, 36);
    EXPECT_EQ(cmds[3].texture, nullptr);
    EXPECT_EQ(UiBatch::TriangleCount(), 14);
    // Plain vertices are marked to skip the texture; textured ones keep their uvs.
    const auto& v = UiBatch::Vertices();
    // Each call adds 6 vertices, so index 12 opens the third call, the first with the atlas, and
    // 18 opens the plain one merged after it.
    EXPECT_EQ(v[0].uv.x, UiVertex::kUntextured);
    EXPECT_EQ(v[12].uv, q[0].uv);
    EXPECT_EQ(v[18].uv.x, UiVertex::kUntextured);
}

TEST_F(UiBatchTest, PartialTriangleIsDroppedWithAWarning) {
    const auto q = Quad(0);
    // Of five vertices the first three form a whole triangle and stay; the other two are dropped.
    UiBatch::AddTriangles(q.data(), 5, nullptr);
    EXPECT_EQ(UiBatch::TriangleCount(), 1);
    EXPECT_TRUE(log.Contains("not a whole number of triangles"));
    // A null pointer adds nothing, even with a valid count.
    UiBatch::AddTriangles(nullptr, 6, nullptr);
    EXPECT_EQ(UiBatch::TriangleCount(), 1);
}

TEST_F(UiBatchTest, RenderDrawsThenClearsTheBatch) {
    const auto q = Quad(0);
    UiBatch::AddTriangles(q.data(), 6, nullptr);
    Step();
    // The stats keep the count of the frame just drawn, although the batch itself is empty by now.
    EXPECT_EQ(render->stats().uiTriangles, 2);
    EXPECT_EQ(UiBatch::TriangleCount(), 0);
}

TEST_F(UiBatchTest, OverlayDrawsOnlyWhenOn) {
    Step();
    EXPECT_EQ(render->stats().uiTriangles, 0);
    // The overlay starts switched off, as the first Step shows, and each Toggle flips it.
    render->overlay.Toggle();
    Step();
    EXPECT_GT(render->stats().uiTriangles, 100);
    render->overlay.Toggle();
    Step();
    EXPECT_EQ(render->stats().uiTriangles, 0);
}

TEST(DebugFont, DrawsGlyphsAndLeavesGapsForUnknownCharacters) {
    std::vector<UiVertex> v;
    const float w = DebugFont::Append(v, "1", {0, 100}, 2, Color32());
    EXPECT_EQ(w, DebugFont::Width("1", 2));
    EXPECT_FALSE(v.empty());
    for (const UiVertex& p : v) {
        // A glyph is at most 5 by 7 font pixels. At scale 2 that keeps y between 86 and 100 and x
        // at 10 or less.
        EXPECT_GE(p.position.y, 100 - 7 * 2);
        EXPECT_LE(p.position.y, 100);
        EXPECT_LE(p.position.x, 5 * 2);
    }
    v.clear();
    DebugFont::Append(v, " ~", {0, 0}, 1, Color32());
    EXPECT_TRUE(v.empty());
    // Lower case is drawn with the capital's shape, so both give the same number of vertices.
    DebugFont::Append(v, "a", {0, 0}, 1, Color32());
    std::vector<UiVertex> upper;
    DebugFont::Append(upper, "A", {0, 0}, 1, Color32());
    EXPECT_EQ(v.size(), upper.size());
}

TEST(Texture2D, PixelsBoundsAndVersion) {
    Texture2D t(3, 2);
    EXPECT_EQ(t.pixels().size(), 6u);
    // A new texture starts out opaque white.
    EXPECT_EQ(t.GetPixel(2, 1), Color32(255, 255, 255, 255));
    t.SetPixel(2, 1, Color32(1, 2, 3, 4));
    t.SetPixel(5, 5, Color32(9, 9, 9, 9));  // ignored
    EXPECT_EQ(t.GetPixel(2, 1), Color32(1, 2, 3, 4));
    EXPECT_EQ(t.pixels()[5], Color32(1, 2, 3, 4)) << "row 1, column 2";
    // Reading outside gives transparent black, while writing outside changes nothing.
    EXPECT_EQ(t.GetPixel(-1, 0), Color32(0, 0, 0, 0));
    const uint32_t v = t.version();
    t.Apply();
    EXPECT_NE(t.version(), v);
    Texture2D copy = t;
    EXPECT_NE(copy.id(), t.id());
    // Sizes below 1 are raised to 1.
    EXPECT_EQ(Texture2D(0, -3).width(), 1);
}

TEST(Texture2D, WrongSizedPixelsAreRejected) {
    LogCapture log;
    Texture2D t(2, 2);
    // Three pixels cannot fill a 2 by 2 texture, so the whole list is refused and the white stays.
    t.SetPixels(std::vector<Color32>(3, Color32(0, 0, 0, 255)));
    EXPECT_EQ(t.GetPixel(0, 0), Color32(255, 255, 255, 255));
    EXPECT_TRUE(log.Contains("ignored"));
}

TEST(ProceduralTextures, EachKindIsDeterministicDetailedAndDistinct) {
    // The order matters: the colour checks at the end pick the averages by position, 0 for
    // asphalt, 1 for brick and 2 for grass.
    const ProceduralTexture kinds[] = {ProceduralTexture::Asphalt, ProceduralTexture::Brick, ProceduralTexture::Grass,
                                       ProceduralTexture::Stripes, ProceduralTexture::Concrete, ProceduralTexture::Checker};
    std::vector<Color> means;
    for (ProceduralTexture kind : kinds) {
        const auto a = ProceduralTextures::Generate(kind, 64, 3);
        const auto b = ProceduralTextures::Generate(kind, 64, 3);
        EXPECT_EQ(a->pixels(), b->pixels()) << ProceduralTextures::Name(kind);
        std::set<uint32_t> distinct;
        Color mean(0, 0, 0, 0);
        for (Color32 p : a->pixels()) {
            // Packs red, green and blue into one number so that the set counts distinct colours;
            // alpha is left out.
            distinct.insert(static_cast<uint32_t>(p.r) << 16 | static_cast<uint32_t>(p.g) << 8 | p.b);
            mean = mean + Color(p) / static_cast<float>(a->pixels().size());
        }
        EXPECT_GE(distinct.size(), 2u) << ProceduralTextures::Name(kind) << " is one flat colour";
        EXPECT_TRUE(a->repeat);
        means.push_back(mean);
    }
    // Grass is green, brick is red, asphalt is dark.
    EXPECT_GT(means[2].g, means[2].r);
    EXPECT_GT(means[1].r, means[1].b);
    EXPECT_LT(means[0].r + means[0].g + means[0].b, 1.0f);
    // Repeated requests for a kind return the same object, and None has no texture at all.
    EXPECT_EQ(ProceduralTextures::Get(ProceduralTexture::Brick).get(), ProceduralTextures::Get(ProceduralTexture::Brick).get());
    EXPECT_EQ(ProceduralTextures::Get(ProceduralTexture::None), nullptr);
}

}  // namespace
