#pragma once
// Fonts: TrueType files baked into glyph atlases on first use, one atlas per size step,
// so small and large text both stay sharp. A font file that is missing or unreadable is
// reported once in the log and replaced by a built-in bitmap font, so text still shows.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Rect.h"

class Texture2D;

struct Glyph {
    Rect quad;  // pixels at the face's size, relative to the pen on the baseline, y up
    Rect uv;    // in the atlas, v up
    float advance = 0;
};

// A font at one pixel size: metrics, glyphs and their atlas.
struct FontFace {
    float pixelSize = 0;  // the em in pixels
    float ascent = 0;     // above the baseline, positive
    float descent = 0;    // below the baseline, negative
    float lineGap = 0;
    std::unique_ptr<Texture2D> atlas;
    std::unordered_map<uint32_t, Glyph> glyphs;

    float lineHeight() const { return ascent - descent + lineGap; }
    // The glyph for a code point, '?' for one the font lacks, null if even that is missing.
    const Glyph* Find(uint32_t codePoint) const;
};

class Font {
  public:
    // Never null: a file that cannot be used gives the built-in font (logged once per path).
    static std::shared_ptr<Font> Load(const std::string& path);
    // DejaVu Sans and DejaVu Sans Bold from `directory`.
    static std::shared_ptr<Font> Default();
    static std::shared_ptr<Font> DefaultBold();
    static std::shared_ptr<Font> BuiltIn();
    static inline std::string directory = "/usr/share/fonts/truetype/dejavu";
    // Forgets loaded fonts (tests that change `directory`).
    static void ClearCache();

    ~Font();
    const std::string& name() const { return name_; }
    bool isBuiltIn() const { return trueType_ == nullptr; }

    // The face baked for text drawn `pixelSize` pixels high (the nearest size step at or
    // above it); glyph metrics scale from face.pixelSize to the size wanted.
    const FontFace& FaceFor(float pixelSize);
    // Extra advance between two code points, in pixels at `pixelSize`.
    float Kerning(uint32_t left, uint32_t right, float pixelSize) const;

    struct TrueType;  // the parsed file

  private:
    Font() = default;
    std::string name_;
    std::unique_ptr<TrueType> trueType_;
    std::vector<std::unique_ptr<FontFace>> faces_;
};
