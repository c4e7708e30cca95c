#pragma once
// The objective list on the HUD: one row per objective showing its progress text, turning
// green (for good) once the objective is done.
#include <memory>
#include <vector>

#include "gameplay/LevelObjectives.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Text;
class Transform;

class ObjectiveUIItem : public Behaviour {
    TT_COMPONENT(ObjectiveUIItem)
    void ListFields(FieldTable& t) override;
    Ref<Text> text;
    const LevelObjective* objective = nullptr;  // owned by the level controller

    void Setup(const LevelObjective* shown);
    void UpdateUI();
};

class ObjectiveUIManager : public Behaviour {
    TT_COMPONENT(ObjectiveUIManager)
    void ListFields(FieldTable& t) override;
    ObjectiveUIManager() = default;

    Ref<Transform> container;
    Ref<ObjectiveUIItem> rowTemplate;  // kept outside the container, so clearing it keeps the template
    std::vector<Ref<ObjectiveUIItem>> uiItems;

    void Setup(const std::vector<std::unique_ptr<LevelObjective>>& objectives);
    void Update() override;
};
