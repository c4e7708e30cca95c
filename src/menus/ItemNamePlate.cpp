/*
 * Polls the shop's selection in LateUpdate and rewrites the text only when the index differs from
 * the last one shown.
 */
#include "menus/ItemNamePlate.h"

#include <nlohmann/json.hpp>

#include "menus/ItemSelection.h"
#include "platform/core/FieldTable.h"
#include "platform/ui/Text.h"

void ItemNamePlate::LateUpdate() {
    if (!shop || !text) return;
    // The cast picks the const overload, which returns a plain value.
    const int index = static_cast<const ItemSelection&>(*shop).Selected();
    if (index == shown_) return;
    shown_ = index;
    text->text = index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<size_t>(index)] : "";
}

void ItemNamePlate::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("shown", shown_);
    t.Copied(shop);
    t.Copied(names);
    t.Copied(text);
}
