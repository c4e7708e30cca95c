#pragma once
// One panel serves the three shops (vehicles, characters, guns): the arrows, the item's name
// plate, its price and four stat bars, the coin balance, buy / watch an advert / use, Back, the
// drag that turns the item or the camera round it, and where the camera frames the item.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"

class CameraOrbitControl;
class GameObject;
class ItemSelection;

struct ShopLook {
    std::vector<std::string> itemNames;  // in the shop's order, for the name plate
    std::array<const char*, 4> stats{};  // the bars' labels
    bool statSliders = false;            // sliders rather than filling bars
    bool comingSoon = false;             // a notice for items not on sale yet
    std::function<void()> back;
    Vector2 framing;                     // where on the screen the camera puts the item
    GameObject* turnedByHand = nullptr;  // a drag turns it; without one the camera orbits the stand
};

// Lays the shop out on `panel`, whose component `shop` it wires.
void BuildShopPanel(GameObject* panel, ItemSelection& shop, const ShopLook& look, CameraOrbitControl* orbit);
