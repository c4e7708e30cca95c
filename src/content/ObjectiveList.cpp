/*
 * Carries a level's objectives from JSON to the screen. The parser turns each entry into an
 * objective object, the HUD builder makes one list with a row template, and the controller builder
 * joins the two inside a level's content. Levels are given the same HUD list, so several
 * controllers can refer to it.
 */
#include "content/ObjectiveList.h"

#include <memory>

#include "boot/SafeAreaAdjuster.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "gameplay/LevelController.h"
#include "gameplay/ObjectiveUIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace {
// The match is exact and case-sensitive; null tells the parser to log the entry and skip it.
std::shared_ptr<LevelObjective> MakeObjective(const std::string& type) {
    if (type == "collect") return std::make_shared<CollectCoinObjective>();
    if (type == "destroy") return std::make_shared<DestroyEnemyObjective>();
    if (type == "time") return std::make_shared<TimeObjective>();
    if (type == "nohit") return std::make_shared<NoHitObjective>();
    return nullptr;
}
}  // namespace

LevelsData ParseLevelObjectives(const nlohmann::json& level, const std::string& file, size_t index) {
    LevelsData data;
    // The name counts from one and the log messages from zero: index 2 gives "Level3" but is
    // reported as levels[2].
    data.levelName = "Level" + std::to_string(index + 1);
    const auto list = level.find("objectives");
    // A level without the key is valid and returns silently with no objectives, whereas a key that
    // holds something other than a list is logged.
    if (list == level.end()) return data;
    const std::string where = file + ": levels[" + std::to_string(index) + "].objectives";
    if (!list->is_array()) {
        Debug::LogError(where + ": not a list; the level has no objectives");
        return data;
    }
    for (size_t k = 0; k < list->size(); ++k) {
        const auto& entry = (*list)[k];
        const std::string at = where + "[" + std::to_string(k) + "]";
        // An entry that is not an object gets its own end iterator, so it falls through the test
        // below to the same error as a missing or unknown type.
        const auto type = entry.is_object() ? entry.find("type") : entry.end();
        std::shared_ptr<LevelObjective> objective =
            type != entry.end() && type->is_string() ? MakeObjective(type->get<std::string>()) : nullptr;
        if (!objective) {
            Debug::LogError(at + ": expected {\"type\": \"collect\", \"destroy\", \"time\" or \"nohit\"}; skipped");
            continue;
        }
        // value() falls back to the default for an absent key but throws when the key holds an
        // incompatible type. The objective joins the list only after this block, so a half-read
        // one is dropped.
        try {
            objective->objectiveName = entry.value("name", std::string());
            if (entry.value("optional", false)) objective->objectiveType = ObjectiveType::Optional;
            // The casts pick the fields that suit the objective's class. Limits are applied here:
            // a target of 0 or -3 becomes 1, and a duration of -5 becomes 0.
            if (auto* count = dynamic_cast<CountObjective*>(objective.get()))
                count->targetCount = std::max(1, entry.value("target", count->targetCount));
            if (auto* time = dynamic_cast<TimeObjective*>(objective.get()))
                time->duration = std::max(0.0f, entry.value("duration", time->duration));
        } catch (const nlohmann::json::exception&) {
            Debug::LogError(at + ": a field has the wrong type; skipped");
            continue;
        }
        data.objectives.push_back(std::move(objective));
    }
    return data;
}

ObjectiveUIManager* BuildObjectiveListHud() {
    auto* canvas = ui::Canvas("ObjectiveCanvas", 9);
    auto* safe = ui::Node(canvas->transform(), "SafeArea", {{0.5f, 0.5f}, {0, 0}, {1920, 1080}});
    safe->AddComponent<SafeAreaAdjuster>();
    // Anchored and pivoted at the safe area's top-left corner, 40 in and 250 down, so the list
    // keeps its place there on other screen shapes.
    auto* container = ui::Node(safe->transform(), "ObjectiveList", {{0, 1}, {40, -250}, {560, 400}, {0, 1}});
    auto* layout = container->AddComponent<LayoutGroup>();
    layout->spacing = 8;

    // The row every objective is copied from; a template, so clearing the list keeps it.
    auto* row = GameObject::CreateTemplate("ObjectiveRow");
    row->layer = 5;
    row->AddComponent<RectTransform>()->sizeDelta = {560, 64};
    auto* back = row->AddComponent<Image>();
    back->color = Color(0, 0, 0, 0.45f);
    // The row's backing lets touches through to the controls beneath it.
    back->raycastTarget = false;
    auto* item = row->AddComponent<ObjectiveUIItem>();
    item->text = Ref<Text>(ui::Label(row->transform(), "Text", "", {{0.5f, 0.5f}, {0, 0}, {520, 60}}, 36,
                                     TextAnchor::MiddleLeft, palette::Sun));

    auto* list = container->AddComponent<ObjectiveUIManager>();
    // The manager sits on the same object that holds the rows, next to the layout that spaces
    // them.
    list->container = Ref<Transform>(container->transform());
    list->rowTemplate = Ref<ObjectiveUIItem>(item);
    return list;
}

void BuildLevelController(const LevelsData& data, Transform* levelContent, ObjectiveUIManager* list) {
    if (data.objectives.empty()) return;
    auto* controller = GameObject::Create("LevelController", levelContent)->AddComponent<LevelController>();
    // Assigned by value, so the controller has its own LevelsData and does not depend on the
    // caller's staying alive.
    controller->currentLevel = data;
    controller->uiManager = Ref<ObjectiveUIManager>(list);
}
