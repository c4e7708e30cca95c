/*
 * Fills the spin-wheel panel and wires it to a WheelManager. The painted face and the prize labels
 * both take their angles from kSectors through ArtStart and Span, which keeps the numbers on their
 * own sectors. The manager sits on the wheel's object and is given the texts, buttons and pop-ups
 * it works with, while clicks come back to it through a checked Ref. BuildSpinPanel makes the bare
 * screen that BuildSpinWheelPanel is meant to fill afterwards.
 */
#include "content/menu/SpinWheelPanel.h"

#include <cmath>
#include <string>

#include "content/menu/MenuPanels.h"
#include "content/menu/MenuWidgets.h"
#include "content/Palette.h"
#include "content/art/Icons.h"
#include "menus/UIManager.h"
#include "menus/WheelManager.h"
#include "platform/math/Mathf.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/Sprites.h"

namespace {
using menuui::Picture;
using menuui::Rounded;

// The prize sectors as WheelManager reads them: reward n pays 100 × n, and sits under the
// pointer (at the top) while the wheel's angle is in [from, to).
struct Sector {
    int reward;
    // Degrees. A `to` below `from` means the sector crosses 360, as reward 1 does.
    float from, to;
};
// Each sector starts where the one before ends, and the last meets the first at 334, so the circle
// has no gaps. Widths vary from 43 to 47 degrees. Only the art and labels read this table; it
// isn't passed to WheelManager, so a change here has to be matched there.
constexpr Sector kSectors[] = {{1, 334, 18},  {2, 18, 64},   {3, 64, 107},  {4, 107, 154},
                               {5, 154, 198}, {6, 198, 244}, {7, 244, 287}, {8, 287, 334}};
constexpr float kWheelSize = 640;

// Adds a full turn when the sector wraps: 334 to 18 gives 18 + 360 - 334 = 44.
float Span(const Sector& s) { return s.from <= s.to ? s.to - s.from : s.to + 360 - s.from; }
// Where on the wheel (counter-clockwise from its right) a sector is drawn: turning the wheel by
// an angle in the sector brings it under the top pointer.
float ArtStart(const Sector& s) { return 90 - s.from - Span(s); }

std::shared_ptr<Sprite> WheelFace() {
    constexpr int kSize = 512;
    const Vector2 c{kSize / 2.0f, kSize / 2.0f};
    SpritePainter p(kSize, kSize);
    const Color colours[] = {palette::Sky, palette::Sun, palette::Grass, palette::Alert};
    for (int i = 0; i < 8; ++i) {
        const Sector& s = kSectors[i];
        // Sector 2 (18 to 64) is drawn from 90 - 18 - 46 = 26 up to 72. Turning the wheel by 18
        // brings its far edge to the top at 90, and turning by 64 brings its near edge there. Four
        // colours over eight sectors keep neighbours different, also where the last meets the
        // first.
        p.FillArc(c, 255, 40, ArtStart(s), ArtStart(s) + Span(s), colours[i % 4]);
        const float edge = ArtStart(s) * Mathf::Deg2Rad;
        // One line at each sector's start is enough, since that edge is also a neighbour's end.
        p.FillLine(c, c + Vector2(std::cos(edge), std::sin(edge)) * 254, 4, palette::Night);
    }
    // Painted last so the rim covers the outer ends of the dividing lines.
    p.FillRing(c, 255.5f, 246, palette::Night);
    return Sprite::Create("spin_wheel", p.ToTexture());
}
}  // namespace

void BuildSpinWheelPanel(GameObject* panel, GameObject* noAdvert) {
    Transform* t = panel->transform();
    auto* face = ui::Box(t, "Wheel", {{0.5f, 0.47f}, {-200, 0}, {kWheelSize, kWheelSize}}, Color::white());
    face->sprite = WheelFace();
    face->raycastTarget = false;
    for (const Sector& s : kSectors) {
        // For sector 2 the middle is 26 + 23 = 49 degrees, in radians for cos and sin.
        const float mid = (ArtStart(s) + Span(s) * 0.5f) * Mathf::Deg2Rad;
        auto* label = ui::Label(face->transform(), "Prize" + std::to_string(s.reward), std::to_string(100 * s.reward),
                                {{0.5f, 0.5f}, Vector2(std::cos(mid), std::sin(mid)) * kWheelSize * 0.34f, {160, 60}},
                                44, TextAnchor::MiddleCenter, palette::Night);
        // Points the top of the text at the rim: a label at 90 degrees stays upright, one at 49
        // leans by -41.
        label->transform()->SetLocalRotation(Quaternion::Euler(0, 0, mid * Mathf::Rad2Deg - 90));
    }
    // Hub and pointer belong to the panel, not the face, so they stay put when the face turns.
    Picture(t, "Hub", Sprites::Circle(), {{0.5f, 0.47f}, {-200, 0}, {110, 110}}, palette::Night);
    auto* pointer = Picture(t, "Pointer", nullptr, {{0.5f, 0.47f}, {-200, kWheelSize * 0.5f + 10}, {50, 50}}, palette::Sun);
    pointer->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 45));

    auto* wheel = face->gameObject()->AddComponent<WheelManager>();
    Ref<WheelManager> w(wheel);
    auto* balance = Rounded(t, "Balance", {{1, 1}, {-170, -90}, {280, 90}}, palette::Panel);
    Picture(balance->transform(), "Icon", Icons::Get("coin"), {{0, 0.5f}, {45, 0}, {60, 60}});
    wheel->text = Ref<Text>(ui::Label(balance->transform(), "CoinsText", "0", {{0.5f, 0.5f}, {30, 0}, {190, 70}}, 44,
                                      TextAnchor::MiddleRight));
    wheel->spinBtn = Ref<Button>(ui::TextButton(t, "FreeSpinButton", "FREE SPIN", {{0.5f, 0.5f}, {450, 60}, {400, 130}},
                                                palette::Grass, [w] {
                                                    if (w) w->Spin();
                                                }));
    // Shares its place and size with the free-spin button, so the two are meant to be shown in
    // turn.
    wheel->spinBtnWithRewarded = Ref<Button>(ui::TextButton(t, "AdSpinButton", "SPIN FOR AN AD",
                                                            {{0.5f, 0.5f}, {450, 60}, {400, 130}}, palette::Sky, [w] {
                                                                if (w) w->SpinAfterVideo();
                                                            }));
    ui::Label(t, "Odds", "WIN 100 TO 800 COINS", {{0.5f, 0.5f}, {450, -60}, {600, 60}}, 36);
    auto* win = menuui::RewardPopUp(t, "WinPopUp", "YOU WON");
    wheel->win = Ref<GameObject>(win);
    wheel->winT = Ref<Text>(ui::Label(win->transform(), "Amount", "", {{0.5f, 0.4f}, {0, 0}, {400, 80}}, 56,
                                      TextAnchor::MiddleCenter, palette::Night));
    // Tapping the pop-up closes it through the panel, with its click.
    auto* close = win->GetComponent<Button>();
    // Drops the pop-up's own click handler first; otherwise a tap would run both.
    close->onClick.RemoveAllListeners();
    close->onClick.AddListener([w] {
        if (w) w->OkWin();
    });
    wheel->adNotAvailablePanel = Ref<GameObject>(noAdvert);
}

GameObject* BuildSpinPanel(Transform* root) {
    auto* spin = menuui::Screen(root, "SpinWheelPanel", "SPIN WHEEL", palette::Panel);
    menuui::BackButton(spin, menuui::Call(&UIManager::MainMenuPanel));
    menuui::NextButton(spin, menuui::Call(&UIManager::MainMenuPanel));
    return spin;
}
