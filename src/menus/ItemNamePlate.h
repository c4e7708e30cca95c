#pragma once
// The name of the item a shop has on show, on a plate under it. The shop itself never writes
// the name; this follows its selection.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ItemSelection;
class Text;

class ItemNamePlate : public Behaviour {
    TT_COMPONENT(ItemNamePlate)
    void ListFields(FieldTable& t) override;
    ItemNamePlate() = default;

    Ref<ItemSelection> shop;
    std::vector<std::string> names;  // by the shop's index
    Ref<Text> text;

    void LateUpdate() override;

private:
    int shown_ = -1;
};
