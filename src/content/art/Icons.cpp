/*
 * Paints the game's icons by name, each from a few filled shapes on a 128 by 128 canvas with y
 * growing upwards. Get asks Sprites::Shared for the sprite and supplies a callback that looks the
 * name up in the table, runs its painter and turns the canvas into a sprite. Names without an
 * entry get a question-mark tile, while the tick takes the engine's texture and bypasses the
 * table. Painters layer their shapes, so later calls cover earlier ones.
 */
#include "content/art/Icons.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/art/Hex.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/Sprites.h"

namespace {
constexpr int kIcon = 128;
constexpr Color kWhite = Color::white();

// Turns the points anticlockwise about the canvas centre (64, 64). At 90 degrees the arrow's tip
// (112, 64) is offset by (48, 0), which becomes (0, 48), so it lands at (64, 112), the top. The
// points come in by value, so the caller's list is untouched.
std::vector<Vector2> Rotated(std::vector<Vector2> pts, float degrees) {
    const float a = degrees * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    for (Vector2& p : pts) {
        const Vector2 d = p - Vector2(64, 64);
        p = Vector2(64 + d.x * c - d.y * s, 64 + d.x * s + d.y * c);
    }
    return pts;
}

void Arrow(SpritePainter& p, float degrees) {
    // The shaft runs to x = 74 and the head starts at 66; the overlap keeps a seam from showing at
    // any angle.
    p.FillPolygon(Rotated({{18, 55}, {74, 55}, {74, 73}, {18, 73}}, degrees), kWhite);
    p.FillPolygon(Rotated({{66, 24}, {112, 64}, {66, 104}}, degrees), kWhite);
}

void Speaker(SpritePainter& p) {
    p.FillRect(Rect(14, 48, 26, 32), kWhite);
    p.FillPolygon({{38, 48}, {38, 80}, {68, 106}, {68, 22}}, kWhite);
}

using IconPainter = void (*)(SpritePainter&);
// Names are compared exactly, case included, and the first match wins.
struct IconDef {
    const char* name;
    IconPainter paint;
};

void Gear(SpritePainter& p) {
    p.FillRing({64, 64}, 42, 17, kWhite);
    // One tooth is drawn on the right and repeated every 45 degrees. Its inner edge is 36 from the
    // centre, within the ring's outer radius of 42, so the teeth join the ring.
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
         // The highlight lies between radii 50 and 54, on the darker rim that the inner disc
         // leaves from 48 to 58.
         p.FillArc({64, 64}, 54, 50, 100, 170, Hex("#FFE082"));
     }},
    {"gem",
     [](SpritePainter& p) {
         // The whole outline goes first in the darkest blue, then the lighter upper band, the
         // middle facet and the glint on top.
         p.FillPolygon({{18, 84}, {42, 108}, {86, 108}, {110, 84}, {64, 18}}, Hex("#0288D1"));
         p.FillPolygon({{18, 84}, {42, 108}, {86, 108}, {110, 84}}, Hex("#4FC3F7"));
         p.FillPolygon({{42, 84}, {86, 84}, {64, 18}}, Hex("#29B6F6"));
         p.FillPolygon({{46, 100}, {60, 100}, {54, 90}}, Hex("#E1F5FE"));
     }},
    {"lock",
     [](SpritePainter& p) {
         p.FillArc({64, 74}, 30, 19, 0, 180, kWhite);
         // The two legs continue the arc straight down: it spans 19 to 30 from x = 64, which gives
         // 34 to 45 on the left and 83 to 94 on the right. They end at y = 60, below the body's
         // top edge at 70, so the parts connect.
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
         // The arrowhead sits at the arc's 40-degree end, at radius 39, midway between 32 and 46.
         // The along vector is the clockwise tangent, so the tip points into the gap between 40
         // and 350 degrees.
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
         // Both waves are 90-degree slices facing right, with an empty band between radii 30 and
         // 42 to keep them apart.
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
         // Bars 16 high start 33 apart, leaving gaps of 17.
         for (float y : {24.0f, 57.0f, 90.0f}) p.FillRoundedRect(Rect(18, y, 92, 16), 6, kWhite);
     }},
};

std::shared_ptr<Sprite> UnknownIcon(const std::string& name) {
    SpritePainter p(kIcon, kIcon);
    p.FillRoundedRect(Rect(8, 8, 112, 112), 20, Hex("#9E9E9E"));
    // The arc leaves the lower left open to form the hook of the question mark; the stem and dot
    // follow below it.
    p.FillArc({64, 78}, 26, 14, -60, 180, kWhite);
    p.FillRect(Rect(58, 40, 12, 20), kWhite);
    p.FillCircle({64, 26}, 7, kWhite);
    return Sprite::Create("icon_" + name, p.ToTexture());
}
}  // namespace

std::shared_ptr<Sprite> Icons::Get(std::string_view name) {
    const std::string key(name);
    return Sprites::Shared("icon_" + key, [&key] {
        // The tick is the engine's own, so toggles and ticked choices match.
        if (key == "check") return Sprite::Create("icon_check", Sprites::Checkmark()->texture);
        // The tick has already returned above, which is why the table has no "check" entry.
        for (const IconDef& d : kIcons)
            if (key == d.name) {
                SpritePainter p(kIcon, kIcon);
                d.paint(p);
                return Sprite::Create("icon_" + key, p.ToTexture());
            }
        // The fallback is returned from the same callback, so it goes through Shared under the
        // requested name like a painted icon.
        Debug::LogWarning("No icon named '" + key + "'; showing a question mark");
        return UnknownIcon(key);
    });
}
