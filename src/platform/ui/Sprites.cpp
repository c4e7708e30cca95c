#include "platform/ui/Sprites.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/ui/SpritePainter.h"

namespace {
constexpr int kFlagW = 96, kFlagH = 64;
constexpr int kIcon = 128;
constexpr Color kWhite = Color::white();

Color Hex(const char* hex) {
    Color c;
    Color::FromHex(hex, c);
    return c;
}

std::map<std::string, std::shared_ptr<Sprite>>& Cache() {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    return cache;
}

std::shared_ptr<Sprite> Cached(const std::string& key, const std::function<std::shared_ptr<Sprite>()>& make) {
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    return cache[key] = make();
}

std::shared_ptr<Sprite> Finish(const std::string& name, const SpritePainter& p, Vector4 border = {}) {
    return Sprite::Create(name, p.ToTexture(), border);
}

// ---- flags (96×64, stripes listed top to bottom or left to right)

void HStripes(SpritePainter& p, std::initializer_list<std::pair<Color, float>> stripes) {
    float total = 0;
    for (const auto& s : stripes) total += s.second;
    float top = kFlagH;
    for (const auto& [c, weight] : stripes) {
        const float h = kFlagH * weight / total;
        p.FillRect(Rect(0, top - h, kFlagW, h), c);
        top -= h;
    }
}

void HStripes(SpritePainter& p, std::initializer_list<Color> colors) {
    float top = kFlagH;
    const float h = static_cast<float>(kFlagH) / static_cast<float>(colors.size());
    for (Color c : colors) {
        p.FillRect(Rect(0, top - h, kFlagW, h), c);
        top -= h;
    }
}

void VStripes(SpritePainter& p, std::initializer_list<std::pair<Color, float>> stripes) {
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
    const float cx = kFlagW * 0.36f, cy = kFlagH * 0.5f;
    p.FillRect(Rect(0, cy - width / 2, kFlagW, width), cross);
    p.FillRect(Rect(cx - width / 2, 0, width, kFlagH), cross);
}

void Crescent(SpritePainter& p, Vector2 c, float r, Color color, Color background) {
    p.FillCircle(c, r, color);
    p.FillCircle(c + Vector2(r * 0.3f, 0), r * 0.8f, background);
}

void StarredStripes(SpritePainter& p) {
    const Color red = Hex("#B22234"), blue = Hex("#3C3B6E");
    for (int i = 0; i < 13; ++i)
        p.FillRect(Rect(0, kFlagH - (i + 1) * kFlagH / 13.0f, kFlagW, kFlagH / 13.0f), i % 2 ? kWhite : red);
    const float cantonH = kFlagH * 7 / 13.0f, cantonW = kFlagW * 0.4f;
    p.FillRect(Rect(0, kFlagH - cantonH, cantonW, cantonH), blue);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col)
            p.FillCircle({4 + col * 7.5f, kFlagH - 4.5f - row * 8.5f}, 1.6f, kWhite);
}

void UnionFlag(SpritePainter& p) {
    const Color blue = Hex("#012169"), red = Hex("#C8102E");
    p.FillRect(Rect(0, 0, kFlagW, kFlagH), blue);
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
         HStripes(p, {{Hex("#FCD116"), 2}, {Hex("#003893"), 1}, {Hex("#CE1126"), 1}});
     }},
    {"TH",
     [](SpritePainter& p) {
         const Color red = Hex("#A51931"), blue = Hex("#2D2A4A");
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
         const Vector2 small[] = {
             {32, kFlagH - 6.4f}, {38.4f, kFlagH - 12.8f}, {38.4f, kFlagH - 22.4f}, {32, kFlagH - 28.8f}};
         for (Vector2 s : small) p.FillStar(s, 3.2f, 1.2f, yellow, 20);
     }},
    {"TR",
     [](SpritePainter& p) {
         const Color red = Hex("#E30A17");
         p.FillRect(Rect(0, 0, kFlagW, kFlagH), red);
         Crescent(p, {36, kFlagH / 2.0f}, 16, kWhite, red);
         p.FillStar({58, kFlagH / 2.0f}, 8, 3.2f, kWhite, -18);
     }},
    {"PK",
     [](SpritePainter& p) {
         const Color green = Hex("#01411C");
         VStripes(p, {{kWhite, 1}, {green, 3}});
         Crescent(p, {60, kFlagH / 2.0f}, 16, kWhite, green);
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
         const float s = kFlagH * 5 / 9.0f;
         p.FillRect(Rect(0, kFlagH - s, s, s), blue);
         p.FillRect(Rect(0, kFlagH - s / 2 - kFlagH / 18.0f, s, kFlagH / 9.0f), kWhite);
         p.FillRect(Rect(s / 2 - kFlagH / 18.0f, kFlagH - s, kFlagH / 9.0f, s), kWhite);
     }},
    {"PT",
     [](SpritePainter& p) {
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
    SpritePainter p(kFlagW, kFlagH, Hex("#9E9E9E"));
    p.FillRect(Rect(3, 3, kFlagW - 6, kFlagH - 6), Hex("#BDBDBD"));
    return Finish("flag_" + code, p);
}

// ---- faces (128×128)

void PaintAvatar(SpritePainter& p, int i) {
    static const char* kBackgrounds[] = {"#4FC3F7", "#81C784", "#FFB74D", "#E57373", "#BA68C8", "#4DB6AC",
                                         "#F06292", "#9575CD", "#AED581", "#FFD54F", "#90A4AE", "#7986CB"};
    static const char* kSkins[] = {"#F9D9C4", "#E8B796", "#C68642", "#8D5524", "#F1C27D", "#5C3A21"};
    static const char* kHair[] = {"#2B1B12", "#6B4226", "#D8B25A", "#A0422A", "#B0B0B0", "#1A1A1A"};
    static const char* kShirts[] = {"#1565C0", "#C62828", "#2E7D32", "#6A1B9A", "#EF6C00", "#37474F"};
    const Color skin = Hex(kSkins[i % 6]), hair = Hex(kHair[(i * 5 + 1) % 6]), dark = Hex("#3E2723");
    const int style = i % 4;  // short, long, bald, spiky
    const Vector2 head(64, 72);

    p.FillCircle({64, 64}, 64, Hex(kBackgrounds[i % 12]));
    p.FillRoundedRect(Rect(22, -10, 84, 44), 22, Hex(kShirts[(i * 7) % 6]));
    p.FillRect(Rect(56, 28, 16, 16), skin);
    if (style == 1) p.FillRoundedRect(Rect(30, 40, 68, 50), 20, hair);  // long hair behind the face
    p.FillCircle(head, 30, skin);
    if (style == 0 || style == 1) p.FillArc(head, 33, 0, 10, 170, hair);
    if (style == 3)
        for (int k = 0; k < 5; ++k) {
            const float x = 38 + k * 13.0f;
            p.FillPolygon({{x - 8, 88}, {x + 8, 88}, {x + 1, 110}}, hair);
        }
    p.FillCircle({53, 76}, 3.5f, dark);
    p.FillCircle({75, 76}, 3.5f, dark);
    p.FillArc({64, 66}, 11, 7.5f, 200, 340, dark);
    if (i % 3 == 1) {  // glasses
        p.FillRing({53, 76}, 9, 7, dark);
        p.FillRing({75, 76}, 9, 7, dark);
        p.FillRect(Rect(61, 76, 6, 2), dark);
    }
    if (i % 5 == 2) p.FillArc({64, 68}, 31, 18, 200, 340, hair);  // beard
}

// ---- icons (128×128)

std::vector<Vector2> Rotated(std::vector<Vector2> pts, float degrees) {
    const float a = degrees * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    for (Vector2& p : pts) {
        const Vector2 d = p - Vector2(64, 64);
        p = Vector2(64 + d.x * c - d.y * s, 64 + d.x * s + d.y * c);
    }
    return pts;
}

void Arrow(SpritePainter& p, float degrees) {
    p.FillPolygon(Rotated({{18, 55}, {74, 55}, {74, 73}, {18, 73}}, degrees), kWhite);
    p.FillPolygon(Rotated({{66, 24}, {112, 64}, {66, 104}}, degrees), kWhite);
}

void Speaker(SpritePainter& p) {
    p.FillRect(Rect(14, 48, 26, 32), kWhite);
    p.FillPolygon({{38, 48}, {38, 80}, {68, 106}, {68, 22}}, kWhite);
}

using IconPainter = void (*)(SpritePainter&);
struct IconDef {
    const char* name;
    IconPainter paint;
};

void Gear(SpritePainter& p) {
    p.FillRing({64, 64}, 42, 17, kWhite);
    for (int k = 0; k < 8; ++k) {
        const float a = k * 45.0f;
        p.FillPolygon(Rotated({{100, 54}, {118, 57}, {118, 71}, {100, 74}}, a), kWhite);
    }
}

const IconDef kIcons[] = {
    {"coin",
     [](SpritePainter& p) {
         p.FillCircle({64, 64}, 58, Hex("#E0A000"));
         p.FillCircle({64, 64}, 48, Hex("#FFC107"));
         p.FillStar({64, 62}, 26, 11, Hex("#E0A000"));
         p.FillArc({64, 64}, 54, 50, 100, 170, Hex("#FFE082"));
     }},
    {"gem",
     [](SpritePainter& p) {
         p.FillPolygon({{18, 84}, {42, 108}, {86, 108}, {110, 84}, {64, 18}}, Hex("#0288D1"));
         p.FillPolygon({{18, 84}, {42, 108}, {86, 108}, {110, 84}}, Hex("#4FC3F7"));
         p.FillPolygon({{42, 84}, {86, 84}, {64, 18}}, Hex("#29B6F6"));
         p.FillPolygon({{46, 100}, {60, 100}, {54, 90}}, Hex("#E1F5FE"));
     }},
    {"lock",
     [](SpritePainter& p) {
         p.FillArc({64, 74}, 30, 19, 0, 180, kWhite);
         p.FillRect(Rect(34, 60, 11, 14), kWhite);
         p.FillRect(Rect(83, 60, 11, 14), kWhite);
         p.FillRoundedRect(Rect(24, 12, 80, 58), 10, kWhite);
         p.FillCircle({64, 46}, 8, Hex("#9E9E9E"));
         p.FillRect(Rect(60, 24, 8, 20), Hex("#9E9E9E"));
     }},
    {"play",
     [](SpritePainter& p) {
         p.FillPolygon({{38, 20}, {38, 108}, {110, 64}}, kWhite);
     }},
    {"pause",
     [](SpritePainter& p) {
         p.FillRoundedRect(Rect(30, 20, 24, 88), 6, kWhite);
         p.FillRoundedRect(Rect(74, 20, 24, 88), 6, kWhite);
     }},
    {"home",
     [](SpritePainter& p) {
         p.FillPolygon({{10, 62}, {64, 114}, {118, 62}}, kWhite);
         p.FillRect(Rect(28, 12, 72, 54), kWhite);
         p.FillRect(Rect(54, 12, 20, 32), Hex("#9E9E9E"));
     }},
    {"restart",
     [](SpritePainter& p) {
         p.FillArc({64, 64}, 46, 32, 40, 350, kWhite);
         const float a = 40 * Mathf::Deg2Rad;
         const Vector2 at(64 + 39 * std::cos(a), 64 + 39 * std::sin(a));
         const Vector2 radial(std::cos(a), std::sin(a)), along(std::sin(a), -std::cos(a));
         p.FillPolygon({at + radial * 20, at - radial * 20, at + along * 22}, kWhite);
     }},
    {"settings", Gear},
    {"gear", Gear},
    {"star",
     [](SpritePainter& p) {
         p.FillStar({64, 60}, 60, 25, Hex("#FFC107"));
     }},
    {"check",
     [](SpritePainter& p) {
         p.FillLine({24, 66}, {52, 36}, 18, kWhite);
         p.FillLine({52, 36}, {106, 94}, 18, kWhite);
     }},
    {"close",
     [](SpritePainter& p) {
         p.FillLine({28, 28}, {100, 100}, 18, kWhite);
         p.FillLine({28, 100}, {100, 28}, 18, kWhite);
     }},
    {"arrow", [](SpritePainter& p) { Arrow(p, 0); }},
    {"arrow_right", [](SpritePainter& p) { Arrow(p, 0); }},
    {"arrow_up", [](SpritePainter& p) { Arrow(p, 90); }},
    {"arrow_left", [](SpritePainter& p) { Arrow(p, 180); }},
    {"arrow_down", [](SpritePainter& p) { Arrow(p, 270); }},
    {"heart",
     [](SpritePainter& p) {
         p.FillCircle({42, 80}, 28, kWhite);
         p.FillCircle({86, 80}, 28, kWhite);
         p.FillPolygon({{16, 72}, {112, 72}, {64, 14}}, kWhite);
     }},
    {"sound",
     [](SpritePainter& p) {
         Speaker(p);
         p.FillArc({66, 64}, 30, 22, -45, 45, kWhite);
         p.FillArc({66, 64}, 50, 42, -45, 45, kWhite);
     }},
    {"mute",
     [](SpritePainter& p) {
         Speaker(p);
         p.FillLine({82, 46}, {112, 82}, 10, kWhite);
         p.FillLine({82, 82}, {112, 46}, 10, kWhite);
     }},
    {"music",
     [](SpritePainter& p) {
         p.FillCircle({42, 32}, 18, kWhite);
         p.FillRect(Rect(52, 32, 9, 76), kWhite);
         p.FillPolygon({{60, 108}, {100, 92}, {100, 76}, {60, 90}}, kWhite);
     }},
    {"info",
     [](SpritePainter& p) {
         p.FillRing({64, 64}, 60, 50, kWhite);
         p.FillCircle({64, 92}, 8, kWhite);
         p.FillRoundedRect(Rect(56, 26, 16, 50), 4, kWhite);
     }},
    {"video",
     [](SpritePainter& p) {
         p.FillRoundedRect(Rect(10, 32, 80, 64), 12, kWhite);
         p.FillPolygon({{86, 64}, {118, 92}, {118, 36}}, kWhite);
     }},
    {"cart",
     [](SpritePainter& p) {
         p.FillPolygon({{26, 92}, {112, 92}, {98, 46}, {38, 46}}, kWhite);
         p.FillLine({8, 104}, {24, 104}, 8, kWhite);
         p.FillLine({24, 104}, {40, 38}, 8, kWhite);
         p.FillCircle({46, 24}, 10, kWhite);
         p.FillCircle({92, 24}, 10, kWhite);
     }},
    {"plus",
     [](SpritePainter& p) {
         p.FillRoundedRect(Rect(54, 18, 20, 92), 5, kWhite);
         p.FillRoundedRect(Rect(18, 54, 92, 20), 5, kWhite);
     }},
    {"minus", [](SpritePainter& p) { p.FillRoundedRect(Rect(18, 54, 92, 20), 5, kWhite); }},
    {"menu",
     [](SpritePainter& p) {
         for (float y : {24.0f, 57.0f, 90.0f}) p.FillRoundedRect(Rect(18, y, 92, 16), 6, kWhite);
     }},
};

std::shared_ptr<Sprite> UnknownIcon(const std::string& name) {
    SpritePainter p(kIcon, kIcon);
    p.FillRoundedRect(Rect(8, 8, 112, 112), 20, Hex("#9E9E9E"));
    p.FillArc({64, 78}, 26, 14, -60, 180, kWhite);
    p.FillRect(Rect(58, 40, 12, 20), kWhite);
    p.FillCircle({64, 26}, 7, kWhite);
    return Finish("icon_" + name, p);
}

void WarnOnce(const std::string& what) {
    static std::set<std::string> warned;
    if (warned.insert(what).second) Debug::LogWarning(what);
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

std::shared_ptr<Sprite> Sprites::RoundedRect(int radius) {
    radius = std::clamp(radius, 1, 64);
    return Cached("rounded_" + std::to_string(radius), [radius] {
        const int size = radius * 2 + 4;
        SpritePainter p(size, size);
        p.FillRoundedRect(Rect(0, 0, static_cast<float>(size), static_cast<float>(size)),
                          static_cast<float>(radius), kWhite);
        const float b = static_cast<float>(radius + 1);
        return Finish("rounded_" + std::to_string(radius), p, {b, b, b, b});
    });
}

std::shared_ptr<Sprite> Sprites::Circle() {
    return Cached("circle", [] {
        SpritePainter p(kIcon, kIcon);
        p.FillCircle({64, 64}, 63.5f, kWhite);
        return Finish("circle", p);
    });
}

std::shared_ptr<Sprite> Sprites::Ring(float thickness) {
    const int percent = std::clamp(static_cast<int>(std::lround(thickness * 100)), 1, 100);
    return Cached("ring_" + std::to_string(percent), [percent] {
        SpritePainter p(kIcon, kIcon);
        p.FillRing({64, 64}, 63.5f, 63.5f * (1 - percent / 100.0f), kWhite);
        return Finish("ring_" + std::to_string(percent), p);
    });
}

std::shared_ptr<Sprite> Sprites::Flag(std::string_view countryCode) {
    const std::string code = Upper(countryCode);
    return Cached("flag_" + code, [&code] {
        for (const FlagDef& f : kFlags)
            if (code == f.code) {
                SpritePainter p(kFlagW, kFlagH);
                f.paint(p);
                return Finish("flag_" + code, p);
            }
        WarnOnce("No flag for country code '" + code + "'; showing a plain one");
        return UnknownFlag(code);
    });
}

const std::vector<std::string>& Sprites::FlagCodes() {
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> v;
        for (const FlagDef& f : kFlags) v.emplace_back(f.code);
        return v;
    }();
    return codes;
}

int Sprites::avatarCount() {
    return 12;
}

std::shared_ptr<Sprite> Sprites::Avatar(int index) {
    const int i = ((index % avatarCount()) + avatarCount()) % avatarCount();
    return Cached("avatar_" + std::to_string(i), [i] {
        SpritePainter p(kIcon, kIcon);
        PaintAvatar(p, i);
        return Finish("avatar_" + std::to_string(i), p);
    });
}

std::shared_ptr<Sprite> Sprites::Icon(std::string_view name) {
    const std::string key(name);
    return Cached("icon_" + key, [&key] {
        for (const IconDef& d : kIcons)
            if (key == d.name) {
                SpritePainter p(kIcon, kIcon);
                d.paint(p);
                return Finish("icon_" + key, p);
            }
        WarnOnce("No icon named '" + key + "'; showing a question mark");
        return UnknownIcon(key);
    });
}

const std::vector<std::string>& Sprites::IconNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const IconDef& d : kIcons) v.emplace_back(d.name);
        return v;
    }();
    return names;
}
