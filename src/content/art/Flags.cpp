/*
 * Paints country flags from a table that pairs a country code with a painter function, using
 * shared helpers for stripes, crosses and crescents. Get upper-cases the code and asks
 * Sprites::Shared for the sprite, passing a callback that searches the table, paints on a fresh
 * canvas and falls back to a plain grey flag when nothing matches. Codes lists the same table, so
 * a flag added there appears in both. The origin is the bottom left corner with y growing upwards,
 * and later shapes cover earlier ones.
 */
#include "content/art/Flags.h"

#include <cctype>
#include <cmath>

#include "content/art/Hex.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/Sprites.h"

namespace {
constexpr int kFlagW = 96, kFlagH = 64;
constexpr Color kWhite = Color::white();

// Stripes are listed top to bottom or left to right.

void HStripes(SpritePainter& p, std::initializer_list<std::pair<Color, float>> stripes) {
    // Weights are relative and can have any positive sum: 1, 2, 1 over a height of 64 gives
    // stripes of 16, 32 and 16.
    float total = 0;
    for (const auto& s : stripes) total += s.second;
    // The first stripe belongs at the top, so painting starts at y = 64 and moves down; the
    // rectangle takes its lower edge, hence top - h.
    float top = kFlagH;
    for (const auto& [c, weight] : stripes) {
        const float h = kFlagH * weight / total;
        p.FillRect(Rect(0, top - h, kFlagW, h), c);
        top -= h;
    }
}

void HStripes(SpritePainter& p, std::initializer_list<Color> colors) {
    float top = kFlagH;
    // Equal shares need no weights: three colours get about 21.3 each, two get 32.
    const float h = static_cast<float>(kFlagH) / static_cast<float>(colors.size());
    for (Color c : colors) {
        p.FillRect(Rect(0, top - h, kFlagW, h), c);
        top -= h;
    }
}

void VStripes(SpritePainter& p, std::initializer_list<std::pair<Color, float>> stripes) {
    // Same weighting as the horizontal stripes, but x already grows in list order, so nothing is
    // flipped: 1, 2, 1 over 96 gives 24, 48 and 24.
    float total = 0;
    for (const auto& s : stripes) total += s.second;
    float x = 0;
    for (const auto& [c, weight] : stripes) {
        const float w = kFlagW * weight / total;
        p.FillRect(Rect(x, 0, w, kFlagH), c);
        x += w;
    }
}

void VStripes(SpritePainter& p, Color a, Color b, Color c) {
    VStripes(p, {{a, 1}, {b, 1}, {c, 1}});
}

// The cross of the northern flags, its upright a third of the way in.
void NordicCross(SpritePainter& p, Color cross, float width) {
    // The upright is centred at x = 34.56. Both bars run edge to edge over what is already there,
    // so the field goes first and a wide cross before a narrow one.
    const float cx = kFlagW * 0.36f, cy = kFlagH * 0.5f;
    p.FillRect(Rect(0, cy - width / 2, kFlagW, width), cross);
    p.FillRect(Rect(cx - width / 2, 0, width, kFlagH), cross);
}

// Cuts the moon out of a full disc by covering part of it with a smaller one in the field's
// colour, so background has to match what lies around it. With r = 16 the second disc has radius
// 12.8 and sits 4.8 to the right; it passes the moon's right edge, which opens the crescent that
// way and leaves it 8 thick on the left.
void Crescent(SpritePainter& p, Vector2 c, float r, Color color, Color background) {
    p.FillCircle(c, r, color);
    p.FillCircle(c + Vector2(r * 0.3f, 0), r * 0.8f, background);
}

void StarredStripes(SpritePainter& p) {
    const Color red = Hex("#B22234"), blue = Hex("#3C3B6E");
    // Thirteen stripes counted from the top; even ones are red, so both the first and the last (i
    // = 12) are red.
    for (int i = 0; i < 13; ++i)
        p.FillRect(Rect(0, kFlagH - (i + 1) * kFlagH / 13.0f, kFlagW, kFlagH / 13.0f), i % 2 ? kWhite : red);
    // Seven stripes tall, so the lower edge of the canton falls exactly on a stripe boundary.
    const float cantonH = kFlagH * 7 / 13.0f, cantonW = kFlagW * 0.4f;
    p.FillRect(Rect(0, kFlagH - cantonH, cantonW, cantonH), blue);
    // Dots run from x = 4 to 34 and from y = 59.5 down to 34, inside the canton of about 38.4 by
    // 34.5.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col)
            p.FillCircle({4 + col * 7.5f, kFlagH - 4.5f - row * 8.5f}, 1.6f, kWhite);
}

void UnionFlag(SpritePainter& p) {
    const Color blue = Hex("#012169"), red = Hex("#C8102E");
    p.FillRect(Rect(0, 0, kFlagW, kFlagH), blue);
    // The order builds the layers: white diagonals, thinner red ones on them, then the upright
    // cross, which hides where the diagonals meet. White 20 under red 12 leaves a white edge of 4
    // on each side.
    p.FillLine({0, 0}, {kFlagW, kFlagH}, 12, kWhite);
    p.FillLine({0, kFlagH}, {kFlagW, 0}, 12, kWhite);
    p.FillLine({0, 0}, {kFlagW, kFlagH}, 4, red);
    p.FillLine({0, kFlagH}, {kFlagW, 0}, 4, red);
    p.FillRect(Rect(0, kFlagH / 2.0f - 10, kFlagW, 20), kWhite);
    p.FillRect(Rect(kFlagW / 2.0f - 10, 0, 20, kFlagH), kWhite);
    p.FillRect(Rect(0, kFlagH / 2.0f - 6, kFlagW, 12), red);
    p.FillRect(Rect(kFlagW / 2.0f - 6, 0, 12, kFlagH), red);
}

using FlagPainter = void (*)(SpritePainter&);
// A plain function pointer is enough because the painters in the table capture nothing. The code
// must be upper case, since Get compares it exactly with an upper-cased input.
struct FlagDef {
    const char* code;
    FlagPainter paint;
};

const FlagDef kFlags[] = {
    {"FR", [](SpritePainter& p) { VStripes(p, Hex("#0055A4"), kWhite, Hex("#EF4135")); }},
    {"DE",
     [](SpritePainter& p) {
         HStripes(p, {Color::black(), Hex("#DD0000"), Hex("#FFCE00")});
     }},
    {"IT", [](SpritePainter& p) { VStripes(p, Hex("#009246"), kWhite, Hex("#CE2B37")); }},
    {"ES",
     [](SpritePainter& p) {
         HStripes(p, {{Hex("#AA151B"), 1}, {Hex("#F1BF00"), 2}, {Hex("#AA151B"), 1}});
     }},
    {"GB", UnionFlag},
    {"US", StarredStripes},
    {"IE", [](SpritePainter& p) { VStripes(p, Hex("#169B62"), kWhite, Hex("#FF883E")); }},
    {"BE", [](SpritePainter& p) { VStripes(p, Color::black(), Hex("#FDDA24"), Hex("#EF3340")); }},
    {"NL",
     [](SpritePainter& p) {
         HStripes(p, {Hex("#AE1C28"), kWhite, Hex("#21468B")});
     }},
    {"RU",
     [](SpritePainter& p) {
         HStripes(p, {kWhite, Hex("#0039A6"), Hex("#D52B1E")});
     }},
    {"PL",
     [](SpritePainter& p) {
         HStripes(p, {kWhite, Hex("#DC143C")});
     }},
    {"UA",
     [](SpritePainter& p) {
         HStripes(p, {Hex("#0057B7"), Hex("#FFD700")});
     }},
    {"AT",
     [](SpritePainter& p) {
         HStripes(p, {Hex("#C8102E"), kWhite, Hex("#C8102E")});
     }},
    {"HU",
     [](SpritePainter& p) {
         HStripes(p, {Hex("#CD2A3E"), kWhite, Hex("#436F4D")});
     }},
    {"RO", [](SpritePainter& p) { VStripes(p, Hex("#002B7F"), Hex("#FCD116"), Hex("#CE1126")); }},
    {"ID",
     [](SpritePainter& p) {
         HStripes(p, {Hex("#CE1126"), kWhite});
     }},
    {"NG", [](SpritePainter& p) { VStripes(p, Hex("#008751"), kWhite, Hex("#008751")); }},
    {"CO",
     [](SpritePainter& p) {
         // Weights 2, 1, 1 make the top stripe 32 high and the others 16.
         HStripes(p, {{Hex("#FCD116"), 2}, {Hex("#003893"), 1}, {Hex("#CE1126"), 1}});
     }},
    {"TH",
     [](SpritePainter& p) {
         const Color red = Hex("#A51931"), blue = Hex("#2D2A4A");
         // The weights add up to six, so the blue band is about 21.3 high and the other four about
         // 10.7.
         HStripes(p, {{red, 1}, {kWhite, 1}, {blue, 2}, {kWhite, 1}, {red, 1}});
     }},
    {"SE",
     [](SpritePainter& p) {
         p.FillRect(Rect(0, 0, kFlagW, kFlagH), Hex("#006AA7"));
         NordicCross(p, Hex("#FECC00"), 12);
     }},
    {"NO",
     [](SpritePainter& p) {
         p.FillRect(Rect(0, 0, kFlagW, kFlagH), Hex("#BA0C2F"));
         // White 16 wide under blue 8 leaves a white edge of 4 on either side of the blue.
         NordicCross(p, kWhite, 16);
         NordicCross(p, Hex("#00205B"), 8);
     }},
    {"DK",
     [](SpritePainter& p) {
         p.FillRect(Rect(0, 0, kFlagW, kFlagH), Hex("#C8102E"));
         NordicCross(p, kWhite, 10);
     }},
    {"FI",
     [](SpritePainter& p) {
         p.FillRect(Rect(0, 0, kFlagW, kFlagH), kWhite);
         NordicCross(p, Hex("#002F6C"), 14);
     }},
    {"CH",
     [](SpritePainter& p) {
         p.FillRect(Rect(0, 0, kFlagW, kFlagH), Hex("#DA291C"));
         // Two bars of 12 by 40 cross at the flag's centre, giving four arms of equal length.
         p.FillRect(Rect(kFlagW / 2.0f - 6, kFlagH / 2.0f - 20, 12, 40), kWhite);
         p.FillRect(Rect(kFlagW / 2.0f - 20, kFlagH / 2.0f - 6, 40, 12), kWhite);
     }},
    {"JP",
     [](SpritePainter& p) {
         p.FillRect(Rect(0, 0, kFlagW, kFlagH), kWhite);
         p.FillCircle({kFlagW / 2.0f, kFlagH / 2.0f}, kFlagH * 0.3f, Hex("#BC002D"));
     }},
    {"BD",
     [](SpritePainter& p) {
         p.FillRect(Rect(0, 0, kFlagW, kFlagH), Hex("#006A4E"));
         // The disc is centred at x = 43.2 instead of 48, a little towards the left.
         p.FillCircle({kFlagW * 0.45f, kFlagH / 2.0f}, kFlagH * 0.3f, Hex("#F42A41"));
     }},
    {"IN",
     [](SpritePainter& p) {
         HStripes(p, {Hex("#FF9933"), kWhite, Hex("#138808")});
         const Vector2 c(kFlagW / 2.0f, kFlagH / 2.0f);
         p.FillRing(c, 9, 7.5f, Hex("#000080"));
         for (int i = 0; i < 12; ++i) {
             const float a = i * 15.0f * Mathf::Deg2Rad;
             p.FillLine(c - Vector2(std::cos(a), std::sin(a)) * 8, c + Vector2(std::cos(a), std::sin(a)) * 8,
                        0.8f, Hex("#000080"));
         }
     }},
    {"BR",
     [](SpritePainter& p) {
         p.FillRect(Rect(0, 0, kFlagW, kFlagH), Hex("#009C3B"));
         p.FillPolygon({{8, kFlagH / 2.0f},
                        {kFlagW / 2.0f, kFlagH - 6.0f},
                        {kFlagW - 8.0f, kFlagH / 2.0f},
                        {kFlagW / 2.0f, 6}},
                       Hex("#FFDF00"));
         p.FillCircle({kFlagW / 2.0f, kFlagH / 2.0f}, 14, Hex("#002776"));
     }},
    {"CA",
     [](SpritePainter& p) {
         const Color red = Hex("#D80621");
         VStripes(p, {{red, 1}, {kWhite, 2}, {red, 1}});
         p.FillStar({kFlagW / 2.0f, kFlagH / 2.0f - 2}, 16, 8, red);
     }},
    {"CN",
     [](SpritePainter& p) {
         const Color yellow = Hex("#FFDE00");
         p.FillRect(Rect(0, 0, kFlagW, kFlagH), Hex("#EE1C25"));
         p.FillStar({16, kFlagH - 16.0f}, 9.6f, 3.7f, yellow);
         // The small stars bow around the large one: x goes 32, 38.4, 38.4, 32 from top to bottom.
         const Vector2 small[] = {
             {32, kFlagH - 6.4f}, {38.4f, kFlagH - 12.8f}, {38.4f, kFlagH - 22.4f}, {32, kFlagH - 28.8f}};
         for (Vector2 s : small) p.FillStar(s, 3.2f, 1.2f, yellow, 20);
     }},
    {"TR",
     [](SpritePainter& p) {
         const Color red = Hex("#E30A17");
         p.FillRect(Rect(0, 0, kFlagW, kFlagH), red);
         Crescent(p, {36, kFlagH / 2.0f}, 16, kWhite, red);
         // The star has to follow the crescent: the covering disc reaches x = 36 + 4.8 + 12.8 =
         // 53.6 and would otherwise cut into the star around x = 58.
         p.FillStar({58, kFlagH / 2.0f}, 8, 3.2f, kWhite, -18);
     }},
    {"PK",
     [](SpritePainter& p) {
         const Color green = Hex("#01411C");
         VStripes(p, {{kWhite, 1}, {green, 3}});
         Crescent(p, {60, kFlagH / 2.0f}, 16, kWhite, green);
         // This star lies within the crescent's covering disc, so painting it earlier would erase
         // it.
         p.FillStar({70, kFlagH / 2.0f + 6}, 6, 2.4f, kWhite, -30);
     }},
    {"VN",
     [](SpritePainter& p) {
         p.FillRect(Rect(0, 0, kFlagW, kFlagH), Hex("#DA251D"));
         p.FillStar({kFlagW / 2.0f, kFlagH / 2.0f - 1}, 19, 7.5f, Hex("#FFFF00"));
     }},
    {"MX",
     [](SpritePainter& p) {
         VStripes(p, Hex("#006847"), kWhite, Hex("#CE1126"));
         p.FillCircle({kFlagW / 2.0f, kFlagH / 2.0f}, 8, Hex("#8C5A2B"));
     }},
    {"AR",
     [](SpritePainter& p) {
         HStripes(p, {Hex("#74ACDF"), kWhite, Hex("#74ACDF")});
         p.FillCircle({kFlagW / 2.0f, kFlagH / 2.0f}, 7, Hex("#F6B40E"));
     }},
    {"GR",
     [](SpritePainter& p) {
         const Color blue = Hex("#0D5EAF");
         for (int i = 0; i < 9; ++i)
             p.FillRect(Rect(0, kFlagH - (i + 1) * kFlagH / 9.0f, kFlagW, kFlagH / 9.0f),
                        i % 2 ? kWhite : blue);
         // The canton is a square five stripes high, about 35.6. The arms of its cross are one
         // stripe thick, and the kFlagH / 18 below is half a stripe, used to centre them.
         const float s = kFlagH * 5 / 9.0f;
         p.FillRect(Rect(0, kFlagH - s, s, s), blue);
         p.FillRect(Rect(0, kFlagH - s / 2 - kFlagH / 18.0f, s, kFlagH / 9.0f), kWhite);
         p.FillRect(Rect(s / 2 - kFlagH / 18.0f, kFlagH - s, kFlagH / 9.0f, s), kWhite);
     }},
    {"PT",
     [](SpritePainter& p) {
         // Shares of 2 and 3 put the colour boundary at x = 38.4, which is also the ring's centre
         // at 0.4 of the width.
         VStripes(p, {{Hex("#006600"), 2}, {Hex("#FF0000"), 3}});
         p.FillRing({kFlagW * 0.4f, kFlagH / 2.0f}, 13, 9, Hex("#FFE900"));
     }},
    {"EG",
     [](SpritePainter& p) {
         HStripes(p, {Hex("#CE1126"), kWhite, Color::black()});
         p.FillCircle({kFlagW / 2.0f, kFlagH / 2.0f}, 6, Hex("#C09300"));
     }},
};

std::shared_ptr<Sprite> UnknownFlag(const std::string& code) {
    // The darker fill stays visible as a border 3 wide around the lighter rectangle.
    SpritePainter p(kFlagW, kFlagH, Hex("#9E9E9E"));
    p.FillRect(Rect(3, 3, kFlagW - 6, kFlagH - 6), Hex("#BDBDBD"));
    return Sprite::Create("flag_" + code, p.ToTexture());
}

std::string Upper(std::string_view s) {
    std::string out(s);
    // toupper is undefined for negative values, which a plain char can hold for bytes beyond
    // ASCII, so it is converted to unsigned first.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

std::shared_ptr<Sprite> Flags::Get(std::string_view countryCode) {
    const std::string code = Upper(countryCode);
    // The key uses the upper-cased code, so "fr" and "FR" share one sprite. The callback refers to
    // the local code, so it must run before Get returns.
    return Sprites::Shared("flag_" + code, [&code] {
        for (const FlagDef& f : kFlags)
            if (code == f.code) {
                SpritePainter p(kFlagW, kFlagH);
                f.paint(p);
                return Sprite::Create("flag_" + code, p.ToTexture());
            }
        Debug::LogWarning("No flag for country code '" + code + "'; showing a plain one");
        return UnknownFlag(code);
    });
}

const std::vector<std::string>& Flags::Codes() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> v;
        for (const FlagDef& f : kFlags) v.emplace_back(f.code);
        return v;
    }();
    return codes;
}
