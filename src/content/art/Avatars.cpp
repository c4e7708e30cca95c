/*
 * Paints twelve profile faces from small colour tables, so an index gives the same mix of colours,
 * hair style, glasses and beard each time. Get wraps the index and asks Sprites::Shared for the
 * sprite under a key for that index, handing over the painting as a callback. PaintAvatar works
 * from back to front, so the order of its calls decides what covers what.
 */
#include "content/art/Avatars.h"

#include <string>

#include "content/art/Hex.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/Sprites.h"

namespace {
constexpr int kFace = 128;

void PaintAvatar(SpritePainter& p, int i) {
    static const char* kBackgrounds[] = {"#4FC3F7", "#81C784", "#FFB74D", "#E57373", "#BA68C8", "#4DB6AC",
                                         "#F06292", "#9575CD", "#AED581", "#FFD54F", "#90A4AE", "#7986CB"};
    static const char* kSkins[] = {"#F9D9C4", "#E8B796", "#C68642", "#8D5524", "#F1C27D", "#5C3A21"};
    static const char* kHair[] = {"#2B1B12", "#6B4226", "#D8B25A", "#A0422A", "#B0B0B0", "#1A1A1A"};
    static const char* kShirts[] = {"#1565C0", "#C62828", "#2E7D32", "#6A1B9A", "#EF6C00", "#37474F"};
    // Skin runs forwards through its table while hair runs backwards: i = 0, 1, 2 give hair 1, 0,
    // 5. Faces i and i + 6 share these colours but differ in background and style.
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
    // Eyes come after the hair, because the filled arc of styles 0 and 1 reaches over them.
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
}  // namespace

int Avatars::count() {
    return 12;
}

std::shared_ptr<Sprite> Avatars::Get(int index) {
    // The remainder of a negative number is negative in C++, hence the added count: -1 stays -1,
    // becomes 11, and ends as 11.
    const int i = ((index % count()) + count()) % count();
    return Sprites::Shared("avatar_" + std::to_string(i), [i] {
        SpritePainter p(kFace, kFace);
        PaintAvatar(p, i);
        return Sprite::Create("avatar_" + std::to_string(i), p.ToTexture());
    });
}
