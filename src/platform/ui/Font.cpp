/*
 * Turns font files into glyph textures and metrics for text layout. Font::Load parses a path the
 * first time it is seen and caches the result without baking anything; FaceFor rounds a requested
 * size to a step and rasterises that step's atlas on first demand. Both bakers fill a coverage
 * bitmap whose rows run downward and hand it to AlphaAtlas, which flips it, so quads and texture
 * coordinates are converted to y up to match. A font without parsed data has a single face, made
 * by BakeBuiltIn.
 */
#include "platform/ui/Font.h"

#define STB_TRUETYPE_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_easy_font.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"

// info keeps pointers into data, not a copy, so data must not be resized or replaced once Load has
// called stbtt_InitFont. Being held by unique_ptr, the struct keeps its address when ownership
// moves into the Font.
struct Font::TrueType {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    std::vector<int> codePoints;                // the ones this file has, baked into every face
    std::unordered_map<uint64_t, int> kerning;  // font units; the lookup is slow, text asks every frame
};

namespace {
// Must stay ascending: FaceFor takes the first step that is large enough, or the last entry if
// none is.
constexpr float kSizeSteps[] = {12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128};
constexpr size_t kMaxFontBytes = 64u << 20;

// Latin text plus the punctuation and symbols menus tend to use.
std::vector<int> WantedCodePoints() {
    std::vector<int> cps;
    // The two loops skip 127 to 159, which are control characters. With the 25 symbols below there
    // are 95 + 96 + 25 = 216 candidates.
    for (int c = 32; c <= 126; ++c) cps.push_back(c);
    for (int c = 160; c <= 255; ++c) cps.push_back(c);
    // 0x2718, 0x2714 and 0x2605 must stay in this list, because FontFace::Find draws three emoji
    // with them.
    for (int c :
         {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122, 0x2190, 0x2191,
          0x2192, 0x2193, 0x25B6, 0x25C0, 0x2605, 0x2606, 0x2665, 0x266A, 0x2713, 0x2714, 0x2715, 0x2716, 0x2718})
        cps.push_back(c);
    return cps;
}

// On failure, why holds the end of the sentence that Load logs after the path.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot be opened";
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure, so testing for <= 0 catches that too, before the cast to an
    // unsigned size.
    if (size <= 0 || static_cast<size_t>(size) > kMaxFontBytes) {
        why = size <= 0 ? "is empty" : "is too large";
        return false;
    }
    in.seekg(0);
    out.resize(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(out.data()), size)) {
        why = "could not be read";
        return false;
    }
    return true;
}

// White pixels with the shape only in alpha mean that multiplying by a text colour gives exactly
// that colour. coverage must hold w * h bytes.
std::unique_ptr<Texture2D> AlphaAtlas(const std::vector<unsigned char>& coverage, int w, int h) {
    auto tex = std::make_unique<Texture2D>(w, h);
    std::vector<Color32> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)  // the bitmap's first row is the top; the texture's is the bottom
        for (int x = 0; x < w; ++x)
            px[static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                Color32(255, 255, 255,
                        coverage[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]);
    tex->SetPixels(px);
    tex->Apply();
    return tex;
}

std::unique_ptr<FontFace> BakeTrueType(Font::TrueType& tt, float pixelSize) {
    auto face = std::make_unique<FontFace>();
    face->pixelSize = pixelSize;
    const float scale = stbtt_ScaleForMappingEmToPixels(&tt.info, pixelSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&tt.info, &ascent, &descent, &gap);
    face->ascent = ascent * scale;
    face->descent = descent * scale;
    face->lineGap = gap * scale;

    const int n = static_cast<int>(tt.codePoints.size());
    std::vector<stbtt_packedchar> chars(static_cast<size_t>(n));
    stbtt_pack_range range{};
    // STBTT_POINT_SIZE negates the size, which tells stb to fit the em, not ascent minus descent,
    // to pixelSize. This matches the scale used for the metrics above and in Kerning; a plain
    // pixelSize would not.
    range.font_size = STBTT_POINT_SIZE(pixelSize);
    range.array_of_unicode_codepoints = tt.codePoints.data();
    range.num_chars = n;
    range.chardata_for_range = chars.data();

    // An estimate of the room one glyph needs, with 30% added below for packing waste. At 24 px it
    // is 21 * 34.2 = 718.2 pixels, so 216 glyphs need about 201,670 and w doubles from 64 to 512
    // (262,144 pixels).
    const float cell = (pixelSize * 0.75f + 3) * (pixelSize * 1.3f + 3);
    int w = 64;
    while (static_cast<float>(w) * static_cast<float>(w) < cell * static_cast<float>(n) * 1.3f) w *= 2;
    int h = w;
    std::vector<unsigned char> bitmap;
    // The width stays fixed and the height doubles until all glyphs fit. Each try needs a cleared
    // bitmap and a new packing context. At a height of 8192 the loop ends with whatever was
    // packed.
    for (;; h *= 2) {
        bitmap.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, bitmap.data(), w, h, 0, 1, nullptr)) return nullptr;
        const int ok = stbtt_PackFontRanges(&pc, tt.data.data(), 0, &range, 1);
        stbtt_PackEnd(&pc);
        if (ok || h >= 8192) break;
    }
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    for (int i = 0; i < n; ++i) {
        const stbtt_packedchar& c = chars[static_cast<size_t>(i)];
        Glyph g;
        // stb measures downward from the baseline, so signs flip and top and bottom trade places:
        // yoff -10 and yoff2 2 become a quad from y -2 to 10.
        g.quad = Rect::MinMaxRect(c.xoff, -c.yoff2, c.xoff2, -c.yoff);
        g.uv = Rect::MinMaxRect(c.x0 / fw, 1 - c.y1 / fh, c.x1 / fw, 1 - c.y0 / fh);
        g.advance = c.xadvance;
        face->glyphs[static_cast<uint32_t>(tt.codePoints[static_cast<size_t>(i)])] = g;
    }
    face->atlas = AlphaAtlas(bitmap, w, h);
    return face;
}

// ASCII drawn from the segment font in stb_easy_font, two pixels per unit, crisp.
std::unique_ptr<FontFace> BakeBuiltIn() {
    // Sixteen columns by six rows give 96 cells for 95 characters. At scale 2 a cell is 24 by 28
    // pixels and the atlas 384 by 168.
    constexpr int kScale = 2, kCellW = 12 * kScale, kCellH = 14 * kScale, kCols = 16;
    constexpr int kW = kCols * kCellW, kH = 6 * kCellH;
    struct Box {
        float x0, y0, x1, y1;
    };
    // Replaces out with the character's boxes and returns its advance, both in unscaled units. The
    // static buffer is overwritten by each call, so the boxes are copied out.
    auto quadsOf = [](char c, std::vector<Box>& out) {
        char text[2] = {c, 0};
        static char buffer[4096];
        const int quads = stb_easy_font_print(0, 0, text, nullptr, buffer, sizeof(buffer));
        out.clear();
        for (int q = 0; q < quads; ++q) {
            const float* v = reinterpret_cast<const float*>(buffer + q * 64);
            out.push_back({v[0], v[1], v[8], v[9]});  // corners 0 and 2 of the quad, 16 bytes a vertex
        }
        return stb_easy_font_width(text);
    };
    std::vector<Box> boxes;
    quadsOf('A', boxes);
    float baseline = 0;
    // y runs down here, so the lowest edge of 'A' has the largest y, and that is the baseline.
    for (const Box& b : boxes) baseline = std::max({baseline, b.y0, b.y1});

    auto face = std::make_unique<FontFace>();
    face->pixelSize = 10 * kScale;
    face->ascent = baseline * kScale;
    face->descent = -3.0f * kScale;
    // Makes ascent - descent + lineGap come to 12 units, or 24 pixels, whatever the baseline is.
    face->lineGap = (12 - baseline - 3) * kScale;
    std::vector<unsigned char> coverage(static_cast<size_t>(kW * kH), 0);
    for (int c = 32; c <= 126; ++c) {
        const int advance = quadsOf(static_cast<char>(c), boxes);
        // 'A' is 65, index 33, so it lands in column 1, row 2, and its cell starts at x 24, y 56.
        const int cx = ((c - 32) % kCols) * kCellW, cy = ((c - 32) / kCols) * kCellH;  // cell's top-left
        for (const Box& b : boxes)
            for (int y = static_cast<int>(std::min(b.y0, b.y1) * kScale);
                 y < static_cast<int>(std::max(b.y0, b.y1) * kScale); ++y)
                for (int x = static_cast<int>(std::min(b.x0, b.x1) * kScale);
                     x < static_cast<int>(std::max(b.x0, b.x1) * kScale); ++x)
                    if (x >= 0 && x < kCellW && y >= 0 && y < kCellH)
                        coverage[static_cast<size_t>((cy + y) * kW + cx + x)] = 255;
        Glyph g;
        const float top = baseline * kScale, fw = kW, fh = kH;
        // The quad is the whole cell, with its top baseline * kScale above the pen, so all
        // characters share one baseline.
        g.quad = Rect(0, top - kCellH, kCellW, kCellH);
        g.uv = Rect::MinMaxRect(cx / fw, 1 - (cy + kCellH) / fh, (cx + kCellW) / fw, 1 - cy / fh);
        g.advance = static_cast<float>(advance * kScale);
        face->glyphs[static_cast<uint32_t>(c)] = g;
    }
    face->atlas = AlphaAtlas(coverage, kW, kH);
    face->atlas->pointFilter = true;
    return face;
}

// A static inside a function is built on first use, so Load also works when called during another
// file's static initialisation.
std::map<std::string, std::shared_ptr<Font>>& Cache() {
    static std::map<std::string, std::shared_ptr<Font>> cache;
    return cache;
}
}  // namespace

const Glyph* FontFace::Find(uint32_t cp) const {
    if (auto it = glyphs.find(cp); it != glyphs.end()) return &it->second;
    // Emoji marks the font lacks are drawn with the plain dingbat of the same meaning.
    for (auto [emoji, plain] : {std::pair<uint32_t, uint32_t>{0x274C, 0x2718}, {0x2705, 0x2714}, {0x2B50, 0x2605}})
        if (cp == emoji)
            if (auto it = glyphs.find(plain); it != glyphs.end()) return &it->second;
    if (auto it = glyphs.find('?'); it != glyphs.end()) return &it->second;
    return nullptr;
}

// Defined here because destroying trueType_ needs the complete TrueType struct, which the header
// only declares.
Font::~Font() = default;

std::shared_ptr<Font> Font::BuiltIn() {
    static std::shared_ptr<Font> builtIn = [] {
        std::shared_ptr<Font> f(new Font());
        f->name_ = "built-in";
        f->faces_.push_back(BakeBuiltIn());
        return f;
    }();
    return builtIn;
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;

    auto tt = std::make_unique<TrueType>();
    std::string why;
    bool ok = ReadFile(path, tt->data, why);
    if (ok) {
        // Index 0 selects the first font, also in a collection file; a negative offset means the
        // data was not recognised.
        const int offset = stbtt_GetFontOffsetForIndex(tt->data.data(), 0);
        ok = offset >= 0 && stbtt_InitFont(&tt->info, tt->data.data(), offset) != 0;
        if (!ok) why = "is not a TrueType font";
    }
    if (!ok) {
        Debug::LogError("Font '" + path + "' " + why + "; using the built-in bitmap font");
        return cache[path] = BuiltIn();
    }
    // ASCII is kept even if the font lacks it, so '?' is there for FontFace::Find to fall back on.
    // Other code points are kept only if present, so a missing one ends at '?' and not at the
    // font's missing-glyph shape.
    for (int cp : WantedCodePoints())
        if (cp < 128 || stbtt_FindGlyphIndex(&tt->info, cp) != 0) tt->codePoints.push_back(cp);

    std::shared_ptr<Font> f(new Font());
    const size_t slash = path.find_last_of('/');
    f->name_ = slash == std::string::npos ? path : path.substr(slash + 1);
    f->trueType_ = std::move(tt);
    return cache[path] = f;
}

std::shared_ptr<Font> Font::Default() {
    return Load(directory + "/DejaVuSans.ttf");
}

std::shared_ptr<Font> Font::DefaultBold() {
    std::shared_ptr<Font> bold = Load(directory + "/DejaVuSans-Bold.ttf");
    // A regular outline font is preferred to the bitmap font when the bold file cannot be used.
    return bold->isBuiltIn() ? Default() : bold;
}

// Fonts that callers still hold live on through their shared_ptr.
void Font::ClearCache() {
    Cache().clear();
}

// A size of 18 gives the 20 step, and 200 gives 128. The returned reference survives later bakes,
// because faces_ stores pointers and growing the vector does not move a face.
const FontFace& Font::FaceFor(float pixelSize) {
    if (!trueType_) return *faces_.front();
    float step = kSizeSteps[std::size(kSizeSteps) - 1];
    for (float s : kSizeSteps)
        if (s >= pixelSize) {
            step = s;
            break;
        }
    // Exact float comparison works because a baked face's pixelSize was copied from the same
    // table.
    for (auto& f : faces_)
        if (f->pixelSize == step) return *f;
    auto face = BakeTrueType(*trueType_, step);
    if (!face) {
        Debug::LogError("Font '" + name_ + "' could not be baked at " + std::to_string(step) +
                        " px; using the built-in bitmap font for it");
        return BuiltIn()->FaceFor(pixelSize);
    }
    faces_.push_back(std::move(face));
    return *faces_.back();
}

float Font::Kerning(uint32_t left, uint32_t right, float pixelSize) const {
    if (!trueType_) return 0;
    // The left code point fills the high 32 bits, so order counts: 'A' then 'V' is 0x4100000056.
    // Size is left out of the key, since the stored value is in font units and is scaled on
    // return.
    const uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
    auto it = trueType_->kerning.find(key);
    if (it == trueType_->kerning.end())
        it = trueType_->kerning
                 .emplace(key, stbtt_GetCodepointKernAdvance(&trueType_->info, static_cast<int>(left),
                                                             static_cast<int>(right)))
                 .first;
    return stbtt_ScaleForMappingEmToPixels(&trueType_->info, pixelSize) * static_cast<float>(it->second);
}
