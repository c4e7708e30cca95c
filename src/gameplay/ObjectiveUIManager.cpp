/*
 * Builds a row for each objective from a template and refreshes the rows by polling every frame.
 * Rows keep raw pointers into the list passed to Setup, so those objectives must stay alive until
 * the next Setup replaces the rows.
 */
#include "gameplay/ObjectiveUIManager.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

void ObjectiveUIItem::Setup(const LevelObjective* shown) {
    objective = shown;
    UpdateUI();
}

void ObjectiveUIItem::UpdateUI() {
    if (!objective || !text) return;
    text->text = objective->GetProgressText();
    if (objective->IsCompleted()) text->color = Color(0, 1, 0, 1);
}

void ObjectiveUIManager::Setup(const std::vector<std::unique_ptr<LevelObjective>>& objectives) {
    // Emptied before the check, so that even a Setup that gives up stops Update from reading the
    // previous objectives.
    uiItems.clear();
    if (!container || !rowTemplate) {
        Debug::LogWarning("ObjectiveUIManager: no container or row template, the objectives are not shown");
        return;
    }
    // Destroying children can change the container's own list, so the loop walks a copy.
    std::vector<Transform*> old(container->children().begin(), container->children().end());
    for (Transform* child : old)
        if (child->gameObject() != rowTemplate->gameObject()) Destroy(child->gameObject());
    for (const auto& objective : objectives) {
        GameObject* row = Instantiate(rowTemplate->gameObject(), container.Get());
        // The new row isn't in uiItems yet, hence the + 1: a template named "Row" gives "Row1",
        // then "Row2".
        row->name = rowTemplate->gameObject()->name + std::to_string(uiItems.size() + 1);
        // A copy of an inactive template starts inactive too.
        row->SetActive(true);
        auto* item = row->GetComponent<ObjectiveUIItem>();
        item->Setup(objective.get());
        uiItems.push_back(Ref<ObjectiveUIItem>(item));
    }
}

void ObjectiveUIManager::Update() {
    for (auto& row : uiItems)
        if (row) row->UpdateUI();
}

void ObjectiveUIManager::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("rows", [this] { return static_cast<int>(uiItems.size()); });
    t.Copied(container);
    t.Copied(rowTemplate);
}

void ObjectiveUIItem::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(text);
}
