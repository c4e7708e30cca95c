/*
 * Builds the ball game round a BallGameRound on the start pad. The ball, camera, controls,
 * chasers, result text and objective list are made one after another and handed to that component,
 * which ties them together. World positions are measured from the city's open-world start, along
 * its own forward and right. The ball, its camera, its controls and the objective parts start
 * inactive, and the play and exit buttons call StartRound and LeaveRound.
 */
#include "content/BallArena.h"

#include <string>

#include "cameras/BallCameraFollow.h"
#include "content/City.h"
#include "content/Enemies.h"
#include "content/ObjectiveList.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "gameplay/LevelController.h"
#include "gameplay/ObjectiveUIManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/KeyCode.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/TouchHoldButton.h"
#include "platform/ui/TouchJoystick.h"
#include "world/BallController.h"
#include "world/BallGameRound.h"
#include "world/EnemyAggressiveNavMesh.h"

namespace {
constexpr int kIgnoreRaycastLayer = 2;  // the ball's own ground ray must not find the ball
constexpr float kRoundSeconds = 45;

// The collider and rigid body are on the root, while the visible sphere is a child handed over as
// visualMesh, so the picture can be posed apart from the physics. The ball is returned inactive.
BallController* Ball(Transform* parent) {
    auto* root = GameObject::Create("Ball", parent);
    root->layer = kIgnoreRaycastLayer;
    root->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* body = root->AddComponent<Rigidbody>();
    body->mass = 1;
    auto* model = CreatePrimitive(PrimitiveType::Sphere, "BallModel",
                                  Material::Create(palette::Sun, ProceduralTexture::Checker), root->transform());
    model->transform()->SetLocalScale(Vector3::one());
    auto* ball = root->AddComponent<BallController>();
    ball->visualMesh = Ref<Transform>(model->transform());
    root->SetActive(false);
    return ball;
}

GameObject* BallControls(BallGameRound* round) {
    auto* canvas = ui::Canvas("BallUICanvas", 6);
    Transform* c = canvas->transform();
    const Color pad(1, 1, 1, 0.18f), knob(1, 1, 1, 0.45f);
    auto* stick = ui::Box(c, "Joystick", {{0, 0}, {260, 260}, {320, 320}}, pad);
    auto* handle = ui::Box(stick->transform(), "Handle", {{0.5f, 0.5f}, {0, 0}, {140, 140}}, knob);
    stick->gameObject()->AddComponent<TouchJoystick>()->handle = Ref<RectTransform>(ui::Rect(handle->gameObject()));
    auto* jump = ui::Box(c, "JumpButton", {{1, 0}, {-180, 170}, {190, 190}}, pad);
    ui::Label(jump->transform(), "Label", "JUMP", {{0.5f, 0.5f}, {0, 0}, {190, 190}}, 34)->raycastTarget = false;
    // Bound to the Space key code, so the button needs no reference to the ball.
    jump->gameObject()->AddComponent<TouchHoldButton>()->key = KeyCode::Space;
    // The callback keeps a Ref and tests it at each press, so pressing EXIT after the round is
    // gone does nothing.
    Ref<BallGameRound> r(round);
    ui::TextButton(c, "ExitButton", "EXIT", {{1, 1}, {-190, -220}, {260, 110}}, palette::Alert, [r] {
        if (r) r->LeaveRound();
    });
    canvas->SetActive(false);
    return canvas;
}

// Surviving keeps the objective's default type, while staying unhit is marked Optional. The
// duration comes from the same constant as the round's own length, so the two cannot drift apart.
LevelsData RoundObjectives() {
    auto survive = std::make_shared<TimeObjective>();
    survive->objectiveName = "Survive";
    survive->duration = kRoundSeconds;
    auto untouched = std::make_shared<NoHitObjective>();
    untouched->objectiveType = ObjectiveType::Optional;
    LevelsData data;
    data.levelName = "BallGame";
    data.objectives = {survive, untouched};
    return data;
}
}  // namespace

void BuildBallArena(const City& city) {
    auto* arena = GameObject::Create("BallArena");
    // The pad sits just inside the stunt yard, straight across the road from the open-world start.
    const CityPoint& start = city.openWorldStart;
    // Turning the unit axis by the start's rotation makes every distance below relative to where
    // the start faces. For a start at the origin facing +z, the pad is at z = 18, the ball at z =
    // 23 and the middle of the chasers' yard at z = 40.
    const Vector3 ahead = start.rotation * Vector3::forward();
    const Vector3 padAt = start.position + ahead * 18;

    auto* pad = GameObject::Create("BallGamePad", arena->transform());
    pad->transform()->SetPositionAndRotation(padAt, start.rotation);
    auto* trigger = pad->AddComponent<BoxCollider>();
    trigger->size = Vector3(4, 3, 4);
    // Half the height of 3, so the box stands on the pad's origin instead of reaching below it.
    trigger->center = Vector3(0, 1.5f, 0);
    trigger->isTrigger = true;
    auto glow = Material::Create(Color(1, 0.7f, 0.1f, 0.35f));
    glow->transparent = true;
    glow->emission = Color(0.6f, 0.4f, 0.05f);
    auto* beacon = CreatePrimitive(PrimitiveType::Cylinder, "Beacon", glow, pad->transform());
    beacon->transform()->SetLocalScale(Vector3(3.5f, 0.05f, 3.5f));
    beacon->transform()->SetLocalPosition(Vector3(0, 0.06f, 0));
    auto* round = pad->AddComponent<BallGameRound>();
    round->roundSeconds = kRoundSeconds;

    // Made before the camera and the chasers, since both take its transform as their target.
    BallController* ball = Ball(arena->transform());
    round->ball = Ref<BallController>(ball);
    round->ballStart = Ref<Transform>(City::PlaceMarker({padAt + ahead * 5 + Vector3(0, 0.6f, 0), start.rotation},
                                                        "BallStart", arena->transform()));

    auto* camera = GameObject::Create("BallCamera", arena->transform());
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>()->farClipPlane = 600;
    camera->AddComponent<BallCameraFollow>()->target = Ref<Transform>(ball->transform());
    // Seven behind and four above the ball's start: with the ball at z = 23 and 0.6 high, the
    // camera waits at z = 16, 4.6 high.
    camera->transform()->SetPosition(round->ballStart->position() - ahead * 7 + Vector3(0, 4, 0));
    camera->SetActive(false);
    round->ballCamera = Ref<GameObject>(camera);
    round->ballCanvas = Ref<GameObject>(BallControls(round));

    // The chasers spread over the yard and hunt the ball all over it, a little quicker than a walker.
    const Vector3 yard = padAt + ahead * 22;
    const Vector3 right = start.rotation * Vector3::right();
    for (int k = 0; k < 3; ++k) {
        // k - 1 runs through -1, 0 and 1, so the chasers stand 12 apart across the yard, the
        // middle one 8 further ahead: (-12, 0), (0, 8) and (12, 0) as right and ahead.
        const Vector3 at = yard + right * (static_cast<float>(k - 1) * 12) + ahead * (k == 1 ? 8.0f : 0.0f);
        auto* chaser = BuildChaser("BallChaser" + std::to_string(k + 1), at, arena->transform(),
                                   Ref<Transform>(ball->transform()))
                           ->GetComponent<EnemyAggressiveNavMesh>();
        chaser->chaseRange = 30;
        chaser->stopChaseRange = 45;
        chaser->GetComponent<NavMeshAgent>()->speed = 6.5f;
        // The two lists are filled in step, so enemies[k] belongs to enemySpawns[k]; adding to one
        // alone would shift the pairs.
        round->enemies.push_back(Ref<EnemyNavmeshBase>(chaser));
        round->enemySpawns.push_back(at);
    }

    // The play button and the result over the walking view.
    auto* hud = ui::Canvas("BallGameCanvas", 9);
    Ref<BallGameRound> r(round);
    auto* play = ui::TextButton(hud->transform(), "PlayBallButton", "PLAY BALL", {{1, 1}, {-190, -350}, {300, 110}},
                                palette::Sun, [r] {
                                    if (r) r->StartRound();
                                });
    round->startButton = Ref<GameObject>(play->gameObject());
    auto* result = ui::Panel(hud->transform(), "BallResultPanel", Color(0, 0, 0, 0));
    // The panel is invisible, and without this it could still take touches meant for what lies
    // beneath it.
    result->GetComponent<Image>()->raycastTarget = false;
    round->resultText = Ref<Text>(ui::Label(result->transform(), "Text", "", {{0.5f, 0.6f}, {0, 0}, {1400, 200}}, 100,
                                            TextAnchor::MiddleCenter, palette::Sun));
    round->resultPanel = Ref<GameObject>(result);

    // Built first because the level controller is given this list.
    ObjectiveUIManager* list = BuildObjectiveListHud();
    BuildLevelController(RoundObjectives(), arena->transform(), list);
    // The controller is found by its name among the arena's children. If that name or parent
    // changes, the round gets no objectives and the controller is not switched off here.
    if (Transform* controller = arena->transform()->Find("LevelController")) {
        round->objectives = Ref<LevelController>(controller->GetComponent<LevelController>());
        controller->gameObject()->SetActive(false);
    }
    // Goes up to the root so that the whole canvas is hidden and later shown, not just the list on
    // it.
    GameObject* listCanvas = list->transform()->root()->gameObject();
    listCanvas->SetActive(false);
    round->objectiveHud = Ref<GameObject>(listCanvas);
}
