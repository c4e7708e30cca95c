/*
 * Lays out the shop screen common to several kinds of item. The caller supplies a shop component
 * and a description of the look; the helpers create the widgets, store references to them in the
 * shop and point the buttons at its methods. What differs between shops, such as sliders or
 * filling bars and turning the item or orbiting the camera, is decided by the look alone.
 */
#include "content/art/Icons.h"
#include "content/menu/ShopPanel.h"

#include "cameras/CameraOrbitControl.h"
#include "content/Palette.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/StandLookRegion.h"
#include "control/TouchRegionInput.h"
#include "menus/ItemNamePlate.h"
#include "menus/ItemSelection.h"
#include "menus/ObjectRotation.h"
#include "menus/OrbitFraming.h"

using namespace menuui;

namespace {
// Binds a shop method to a click. The handler holds a checked reference instead of the plain C++
// reference, so a click after the shop is gone does nothing.
std::function<void()> On(ItemSelection& shop, void (ItemSelection::*op)()) {
    return [s = Ref<ItemSelection>(&shop), op] {
        if (s) (s.Get()->*op)();
    };
}

void StatBars(Transform* t, ItemSelection& shop, const ShopLook& look) {
    auto* stats = Rounded(t, "Stats", {{0, 0.5f}, {450, 0}, {480, 360}}, palette::Panel, 24);
    for (size_t i = 0; i < look.stats.size(); ++i) {
        // Builds a string from the label pointer, so the caller must set all four stats; they are
        // null by default, and a null pointer may not be turned into a string.
        const std::string name = look.stats[i];
        // Rows go down in steps of 80: y = 120, 40, -40, -120.
        const float y = 120.0f - 80 * static_cast<float>(i);
        ui::Label(stats->transform(), name + "Label", name, {{0, 0.5f}, {20, y}, {200, 50}, {0, 0.5f}}, 30,
                  TextAnchor::MiddleLeft);
        const ui::Place bar{{0, 0.5f}, {330, y}, {260, 22}};
        if (look.statSliders) {
            auto* s = ui::ValueSlider(stats->transform(), name + "Bar", bar, 0);
            // The slider only displays a value; the player cannot drag it.
            s->interactable = false;
            // Only one of slider and fill is set for a bar, depending on statSliders, so code that
            // updates the bars has to allow for the other being empty.
            shop.bars[i].slider = Ref<Slider>(s);
        } else {
            auto* fill = ui::FillBar(stats->transform(), name + "Bar", bar, palette::Shadow, palette::Sky);
            fill->SetFillAmount(0);
            shop.bars[i].fill = Ref<Image>(fill);
        }
    }
}

void Balance(Transform* t, ItemSelection& shop) {
    auto* coinBox = Rounded(t, "Balance", {{1, 1}, {-170, -90}, {280, 90}}, palette::Panel);
    Picture(coinBox->transform(), "Icon", Icons::Get("coin"), {{0, 0.5f}, {45, 0}, {60, 60}});
    shop.ScoreText = Ref<Text>(ui::Label(coinBox->transform(), "ScoreText", "0", {{0.5f, 0.5f}, {30, 0}, {190, 70}},
                                         44, TextAnchor::MiddleRight));
}

void BuyButtons(Transform* t, ItemSelection& shop) {
    shop.priceText = Ref<Text>(
        ui::Label(t, "PriceText", "", {{0.5f, 0}, {0, 250}, {500, 60}}, 44, TextAnchor::MiddleCenter, palette::Sun));
    // Makes a button for one shop method and returns its object, which is what the shop stores to
    // show or hide it.
    auto button = [&](const char* name, const char* label, const ui::Place& place, Color colour,
                      void (ItemSelection::*op)()) {
        return Ref<GameObject>(RoundButton(t, name, label, place, colour, On(shop, op))->gameObject());
    };
    shop.buyButton = button("BuyButton", "BUY", {{0.5f, 0}, {-170, 120}, {300, 110}}, palette::Sun, &ItemSelection::Unlock);
    shop.unlockButton = button("UnlockButton", "WATCH AD", {{0.5f, 0}, {170, 120}, {300, 110}}, palette::Sky,
                               &ItemSelection::UnlockWithAd);
    // Stands between the other two and overlaps both, so it should not be visible at the same time
    // as Buy or the advert button.
    shop.useButton = button("UseButton", "USE", {{0.5f, 0}, {0, 120}, {340, 110}}, palette::Grass, &ItemSelection::Use);
    shop.NotEnoughCash = Ref<GameObject>(Notice(t, "NotEnoughCash", "NOT ENOUGH COINS", palette::Alert));
}

void NamePlate(Transform* t, ItemSelection& shop, const ShopLook& look) {
    auto* plate = Rounded(t, "NamePlate", {{0.5f, 0}, {0, 340}, {520, 80}}, palette::Panel);
    auto* name = plate->gameObject()->AddComponent<ItemNamePlate>();
    name->shop = Ref<ItemSelection>(&shop);
    // Copies the names, so the plate does not depend on the look, which the callers may pass as a
    // temporary.
    name->names = look.itemNames;
    name->text = Ref<Text>(ui::Label(plate->transform(), "ItemName", "", {{0.5f, 0.5f}, {0, 0}, {500, 70}}, 46,
                                     TextAnchor::MiddleCenter, palette::Sun));
}
}  // namespace

void BuildShopPanel(GameObject* panel, ItemSelection& shop, const ShopLook& look, CameraOrbitControl* orbit) {
    auto* t = panel->transform();
    RoundButton(t, "PreviousItemButton", "<", {{0, 0.5f}, {120, 0}, {140, 180}}, palette::Shadow,
                On(shop, &ItemSelection::SelectPrevious));
    RoundButton(t, "NextItemButton", ">", {{1, 0.5f}, {-120, 0}, {140, 180}}, palette::Shadow,
                On(shop, &ItemSelection::SelectNext));
    StatBars(t, shop, look);
    Balance(t, shop);
    BuyButtons(t, shop);
    NamePlate(t, shop, look);
    if (look.comingSoon) {
        shop.comingSoon = Ref<GameObject>(Notice(t, "ComingSoon", "COMING SOON", palette::Shadow));
        // Moved 340 below the middle, so that it does not cover the other notice, which keeps the
        // default position.
        shop.comingSoon->GetComponent<RectTransform>()->anchoredPosition = {0, -340};
    }
    BackButton(panel, look.back);
    // With an object to turn, the drag region feeds a rotation component on that object; otherwise
    // the region is given the orbit camera. The framing below is added in both cases.
    if (look.turnedByHand)
        look.turnedByHand->AddComponent<ObjectRotation>()->TouchRegion = Ref<TouchRegionInput>(AddStandDragRegion(panel));
    else
        AddStandLookRegion(panel, orbit);
    auto* framing = panel->AddComponent<OrbitFraming>();
    framing->orbit = Ref<CameraOrbitControl>(orbit);
    framing->framing = look.framing;
}
