/*
 * Repaints the whole row on every valid choice, so no tab has to remember its state. Enabling the
 * object applies the last index again, or chosenOnOpen while chosen_ is still -1.
 */
#include "menus/ChoiceTabs.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

void ChoiceTabs::OnEnable() { Choose(chosen_ >= 0 ? chosen_ : chosenOnOpen); }

void ChoiceTabs::Choose(int index) {
    // An index outside the row keeps the old choice and its colours.
    if (index < 0 || index >= static_cast<int>(tabs.size())) return;
    chosen_ = index;
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
        if (tabs[i].fill) tabs[i].fill->color = i == index ? chosenColour : plainColour;
        if (tabs[i].ring) tabs[i].ring->SetActive(i != index);
    }
}

void ChoiceTabs::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("chosen", chosen_);
    t.Copied(tabs);
    t.Copied(chosenOnOpen);
    t.Copied(chosenColour);
    t.Copied(plainColour);
}
