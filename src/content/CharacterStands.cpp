/*
 * Sets up the character shop on the plaza. A hidden CHANGE button is tied to the gameplay manager,
 * then a stand is built at each store spot the city offers, with a plinth, a trigger box and a
 * full set of hidden figures. The stands are collected in one CharacterShop, which is also their
 * parent object.
 */
#include "content/CharacterStands.h"

#include <memory>
#include <string>

#include "content/Characters.h"
#include "content/City.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "gameplay/GameManager.h"
#include "menus/CharacterStore.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {
void ChangeButton(GameManager* gm) {
    // The button goes on the canvas that holds the complete panel. Without that panel no button is
    // made and changeHumanBtn is left untouched; gm itself must not be null.
    Transform* canvas = gm->completePanel ? gm->completePanel->transform()->parent() : nullptr;
    if (!canvas) return;
    // The click handler keeps a Ref and tests it on each click, so a press after the manager has
    // gone does nothing.
    Ref<GameManager> m(gm);
    auto* button = ui::TextButton(canvas, "ChangeCharacterButton", "CHANGE",
                                  {{1, 1}, {-190, -340}, {260, 110}}, palette::Sun, [m] {
                                      if (m) m->ChangeHumanFunc();
                                  });
    button->gameObject()->SetActive(false);
    gm->changeHumanBtn = Ref<GameObject>(button->gameObject());
}

CharacterStore* Stand(const CityPoint& at, int number, Transform* parent, const std::shared_ptr<Material>& plinthPaint) {
    auto* stand = GameObject::Create("CharacterStand" + std::to_string(number), parent);
    // The figure faces away from the fountain, towards whoever walks up.
    stand->transform()->SetPositionAndRotation(at.position, at.rotation * Quaternion::Euler(0, 180, 0));
    auto* plinth = CreatePrimitive(PrimitiveType::Cylinder, "Plinth", plinthPaint, stand->transform());
    // The cylinder is 2 units high before scaling, so 0.15 makes it 0.3 high; centred at 0.15, its
    // top meets the figures' feet at 0.3.
    plinth->transform()->SetLocalScale(Vector3(2.4f, 0.15f, 2.4f));
    plinth->transform()->SetLocalPosition(Vector3(0, 0.15f, 0));
    auto* trigger = stand->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = Vector3(3, 2.5f, 3);
    // Half the height of 2.5, so the box starts at the ground. Its width of 3 reaches 0.3 past the
    // plinth on either side.
    trigger->center = Vector3(0, 1.25f, 0);
    auto* store = stand->AddComponent<CharacterStore>();
    store->standMark = Ref<SelectedObject>(plinth->AddComponent<SelectedObject>());
    auto* top = GameObject::Create("Figures", stand->transform());
    top->transform()->SetLocalPosition(Vector3(0, 0.3f, 0));
    // Figures are added in character order, so an index into allCharacters is the character index.
    // They arrive inactive.
    for (int i = 0; i < kCharacterCount; ++i)
        store->allCharacters.push_back(Ref<GameObject>(BuildCharacterFigure(
            i, top->transform(), FigurePose::Standing, "Figure" + std::to_string(i + 1))));
    return store;
}
}  // namespace

void BuildCharacterStands(const City& city, GameManager* gm) {
    ChangeButton(gm);
    auto* shop = GameObject::Create("CharacterShop")->AddComponent<CharacterShop>();
    // One paint for every plinth: they draw together; the one stood on turns green alone.
    auto plinthPaint = Material::Create(palette::Sun);
    for (size_t i = 0; i < city.storeStands.size(); ++i)
        shop->characterStores.push_back(
            Ref<CharacterStore>(Stand(city.storeStands[i], static_cast<int>(i) + 1, shop->transform(), plinthPaint)));
}
