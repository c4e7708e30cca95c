/*
 * Puts a ChallengeManager with four riding challenges on the bike and tells it which object,
 * facing and wheelie pivot to measure by. A panel on the bike's canvas then gets a
 * ChallengeUIManager, which is given that manager, a row template and the panel itself as the
 * parent for the rows.
 */
#include "content/BikeChallenges.h"

#include <memory>

#include "bike/TorvaneBikeController.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "gameplay/ChallengeUI.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Sprites.h"

namespace {
// Returns the concrete type and not the Challenge base, so the caller can still set that type's
// own targets before it joins the list. C needs a default constructor and the two text fields.
template <class C>
std::shared_ptr<C> Named(const char* name, const char* description) {
    auto c = std::make_shared<C>();
    c->challengeName = name;
    c->description = description;
    return c;
}

// Targets a few minutes of riding round the city can reach.
std::vector<std::shared_ptr<Challenge>> OpenWorldChallenges() {
    auto distance = Named<DistanceChallenge>("Ride 500 m", "Cover half a kilometre on the bike");
    distance->targetDistance = 500;
    auto backwards = Named<OppositeDirectionChallenge>("Roll back 20 m", "Reverse twenty metres");
    backwards->targetDistance = 20;
    auto speed = Named<SpeedDurationChallenge>("Hold 70 km/h for 5 s", "Keep above seventy for five seconds");
    // The division turns km/h into metres per second: 70 / 3.6 is about 19.4.
    speed->targetSpeed = 70 / 3.6f;
    speed->requiredTime = 5;
    auto wheelie = Named<WheelieChallenge>("Wheelie for 3 s", "Keep the front wheel up for three seconds");
    wheelie->requiredTime = 3;
    return {distance, backwards, speed, wheelie};
}

GameObject* RowTemplate() {
    GameObject* row = GameObject::CreateTemplate("ChallengeRow");
    row->layer = 5;
    row->AddComponent<RectTransform>()->sizeDelta = Vector2(560, 66);
    auto* item = row->AddComponent<ChallengeUIItem>();
    item->challengeNameText = Ref<Text>(
        ui::Label(row->transform(), "Name", "", {{0, 1}, {10, -20}, {540, 36}, {0, 0.5f}}, 28, TextAnchor::MiddleLeft));
    item->progressBar = Ref<Image>(ui::FillBar(row->transform(), "Progress", {{0, 0}, {10, 16}, {360, 16}, {0, 0.5f}},
                                               Color(0, 0, 0, 0.5f), palette::Grass));
    // Shares the row's lower edge with the bar. The bar covers 10 to 370 of the 560 width, and
    // this text, 180 wide and ending 10 short of the right side, begins at 370, so widening either
    // makes them overlap.
    item->progressValueText = Ref<Text>(ui::Label(row->transform(), "Value", "", {{1, 0}, {-10, 18}, {180, 32}, {1, 0.5f}},
                                                  24, TextAnchor::MiddleRight, palette::Sun));
    return row;
}
}  // namespace

void AddBikeChallenges(Torvane::TorvaneBikeController& bike, Transform* bikeCanvas) {
    auto* manager = bike.gameObject()->AddComponent<ChallengeManager>();
    manager->challenges = OpenWorldChallenges();
    // The rigid body may sit on another object than the controller, and its object is the one
    // preferred for measuring; without a body the controller's own object is used.
    Rigidbody* body = bike.bikeReferences.BikeRb.Get();
    manager->player = Ref<GameObject>(body ? body->gameObject() : bike.gameObject());
    manager->facing = bike.bikeReferences.Rotator;
    manager->pitchPivot = bike.bikeReferences.WheelieTransform;

    auto* list = ui::Box(bikeCanvas, "ChallengeList", {{0, 1}, {40, -450}, {580, 300}, {0, 1}},
                         Color(0, 0, 0, 0.35f));
    list->raycastTarget = false;
    list->sprite = Sprites::RoundedRect(16);
    list->type = ImageType::Sliced;
    auto* layout = list->gameObject()->AddComponent<LayoutGroup>();
    layout->padding = Vector4(10, 10, 10, 10);
    layout->spacing = 6;
    auto* shown = list->gameObject()->AddComponent<ChallengeUIManager>();
    shown->challengeManager = Ref<ChallengeManager>(manager);
    shown->rowTemplate = Ref<GameObject>(RowTemplate());
    shown->contentParent = Ref<Transform>(list->transform());
}
