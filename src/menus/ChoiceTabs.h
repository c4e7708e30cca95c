#pragma once
// A row of tabs of which one is the choice: the chosen tab is filled in the accent colour and
// loses its ring, the others keep the plain fill and their ring. The settings' graphics tabs
// use it, so the tab whose ring the settings hide reads as the one picked.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

class Image;

class ChoiceTabs : public Behaviour {
    TT_COMPONENT(ChoiceTabs)
    void ListFields(FieldTable& t) override;
    struct Tab {
        Ref<Image> fill;
        Ref<GameObject> ring;
    };
    std::vector<Tab> tabs;
    int chosenOnOpen = 1;  // the first opening's choice; later openings keep the last one
    Color chosenColour, plainColour;

    void OnEnable() override;
    void Choose(int index);
    int chosen() const { return chosen_; }

private:
    int chosen_ = -1;
};
