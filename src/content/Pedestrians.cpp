/*
 * Builds the templates and spawners for the city's pedestrians from one table of looks.
 * BuildPedestrians walks the table and makes, per look, an attacker, a walker that refers to that
 * attacker, and two ragdolls. The walkers go to AIHumanSpawner and the ragdolls to
 * RagdollHumanSpawner, with the look's category as the common key. LoadCrowdSettings supplies the
 * pool sizes and reads the override left by SetCrowdOverride, so that call has to come first.
 * BuildCrossingPedestrian places a trigger that asks the shared AIHumanSpawner instance for a
 * walker when something enters it.
 */
#include "content/Pedestrians.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/character/CharacterAI.h"
#include "platform/character/CharacterBody.h"
#include "platform/character/CharacterHealth.h"
#include "platform/character/HitScanGun.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ragdoll/RagdollBuilder.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/GameData.h"
#include "platform/storage/Json.h"
#include "world/AIHumanSpawner.h"
#include "world/AiBehaviour.h"
#include "world/AiTarget.h"
#include "world/EventTriggererr.h"
#include "world/NPCHitter.h"
#include "world/NPCRagdoll.h"
#include "world/NPCVehicleHitDetector.h"
#include "world/PassengerType.h"
#include "world/PedestrianAttacker.h"
#include "world/PedestrianStandIn.h"
#include "world/PedestrianWalker.h"
#include "world/RandomObjectActivator.h"
#include "world/RagdollHumanSpawner.h"

namespace {
// Knocked-down bodies fall where they were hit: the car that hit them (and traffic) goes through
// rather than dragging them along under its floor.
constexpr int kRagdollLayer = 12;
// These must be the layers the vehicles really carry, because BuildPedestrians switches off
// ragdoll collisions by layer number alone.
constexpr int kPlayerVehicleLayer = 8, kTrafficLayer = 23;

// One row of the table below. The name goes into template names, while the category is copied into
// the walker, attacker, accessories and ragdoll entry so that they can be matched up later.
struct Look {
    const char* name;
    PassengerCategories category;
    HumanoidBuild build;
    CharacterLook colours;
};

HumanoidBuild Proportions(float height, float shoulders, float hips) {
    HumanoidBuild b;
    b.height = height;
    b.shoulderWidth = shoulders;
    b.hipWidth = hips;
    b.limbThickness = height < 1.5f ? 0.075f : 0.095f;
    b.headSize = height < 1.5f ? 0.2f : 0.22f;
    return b;
}

// Rows are filled by position, so the order of the colours matters. LoadCrowdSettings divides the
// crowd by its own count of six looks; adding or removing a row means changing that number too.
const Look kLooks[] = {
    {"BusinessMan", PassengerCategories::BusinessMan, Proportions(1.8f, 0.46f, 0.2f),
     {{0.9f, 0.75f, 0.62f, 1}, {0.2f, 0.22f, 0.28f, 1}, {0.18f, 0.18f, 0.22f, 1}, {0.08f, 0.06f, 0.05f, 1}, {0.15f, 0.1f, 0.07f, 1}}},
    {"LittleBoy", PassengerCategories::LittleBoy, Proportions(1.25f, 0.32f, 0.15f),
     {{0.8f, 0.62f, 0.48f, 1}, {0.2f, 0.7f, 0.3f, 1}, {0.25f, 0.35f, 0.6f, 1}, {0.9f, 0.9f, 0.9f, 1}, {0.3f, 0.2f, 0.1f, 1}}},
    {"Female1", PassengerCategories::Female1, Proportions(1.66f, 0.38f, 0.2f),
     {{0.95f, 0.8f, 0.7f, 1}, {0.85f, 0.25f, 0.55f, 1}, {0.9f, 0.88f, 0.8f, 1}, {0.6f, 0.15f, 0.2f, 1}, {0.55f, 0.35f, 0.15f, 1}}},
    {"Female2", PassengerCategories::Female2, Proportions(1.7f, 0.39f, 0.2f),
     {{0.5f, 0.35f, 0.26f, 1}, {0.95f, 0.75f, 0.2f, 1}, {0.15f, 0.15f, 0.2f, 1}, {0.1f, 0.1f, 0.1f, 1}, {0.05f, 0.04f, 0.04f, 1}}},
    {"Officer", PassengerCategories::Officer, Proportions(1.85f, 0.5f, 0.21f),
     {{0.85f, 0.68f, 0.55f, 1}, {0.15f, 0.25f, 0.55f, 1}, {0.1f, 0.15f, 0.35f, 1}, {0.05f, 0.05f, 0.05f, 1}, {0.1f, 0.1f, 0.1f, 1}}},
    {"Male", PassengerCategories::Male, Proportions(1.76f, 0.45f, 0.2f),
     {{0.7f, 0.52f, 0.4f, 1}, {0.55f, 0.55f, 0.58f, 1}, {0.3f, 0.25f, 0.2f, 1}, {0.3f, 0.2f, 0.12f, 1}, {0.12f, 0.08f, 0.06f, 1}}},
};

// Adds a fresh source on every call, so an object can hold several voices, each with its own clip.
// Nothing sounds until some component plays the source.
AudioSource* Voice(GameObject* go, std::shared_ptr<AudioClip> clip) {
    auto* source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->spatialBlend = 1;
    source->clip = std::move(clip);
    return source;
}

// A cap, a backpack or nothing, chosen afresh each time the pedestrian comes out.
void Accessories(GameObject* model, Animator* animator, const Look& look) {
    // Both bones are needed, as the cap hangs from the head and the backpack from the chest.
    // Without them the model gets no accessories and no activator at all.
    Transform* head = animator ? animator->GetBoneTransform(HumanBodyBones::Head) : nullptr;
    Transform* chest = animator ? animator->GetBoneTransform(HumanBodyBones::Chest) : nullptr;
    if (!head || !chest) return;
    auto* choice = model->AddComponent<RandomObjectActivator>();
    // Offsets and sizes are written for a 1.8 m person and shrink with height: the boy's factor is
    // 1.25 / 1.8, about 0.69, so his cap sits about 0.09 above the head bone instead of 0.13.
    const float s = look.build.height / 1.8f;
    auto* cap = CreatePrimitive(PrimitiveType::Cylinder, "Cap", Material::Create(look.colours.trousers), head);
    cap->transform()->SetLocalPosition(Vector3(0, 0.13f, 0.01f) * s);
    cap->transform()->SetLocalScale(Vector3(0.24f, 0.035f, 0.25f) * s);
    auto* bag = CreatePrimitive(PrimitiveType::Box, "Backpack", Material::Create(look.colours.shoes), chest);
    bag->transform()->SetLocalPosition(Vector3(0, 0, -0.16f) * s);
    bag->transform()->SetLocalScale(Vector3(0.3f, 0.36f, 0.14f) * s);
    // An empty object stands for wearing nothing, so that outcome is an ordinary entry in the list
    // and needs no special case.
    auto* none = GameObject::Create("NoAccessory", model->transform());
    for (GameObject* option : {cap, bag, none}) choice->randomObjects.push_back({look.category, Ref<GameObject>(option)});
    Ref<RandomObjectActivator> c(choice);
    model->AddComponent<EventTriggererr>()->onEnableEvent.AddListener([c] {
        if (c) c->EnableRandomObject();
    });
}

// The armed stranger a provoked pedestrian of this look turns into.
GameObject* AttackerTemplate(const Look& look) {
    auto* root = GameObject::CreateTemplate(std::string("Attacker_") + look.name);
    root->tag = "Enemy";
    CharacterLook colours = look.colours;
    colours.shirt = Color(0.12f, 0.12f, 0.12f, 1);  // the jacket goes on when they mean it
    Animator* animator = CharacterBody::Build(GameObject::Create("Body", root->transform()), look.build, colours);
    auto* controller = root->AddComponent<ThirdPersonController>();
    controller->height = look.build.height;
    root->AddComponent<CharacterHealth>()->maxHealth = 60;
    auto* ai = root->AddComponent<CharacterAI>();
    ai->run = true;
    // Well inside the gun's range of 25, so the attacker can still reach the target from where it
    // stops.
    ai->stoppingDistance = 8;
    // With no right hand bone the pistol hangs from the root, so the attacker is armed either way.
    Transform* hand = animator ? animator->GetBoneTransform(HumanBodyBones::RightHand) : nullptr;
    auto* pistol = CreatePrimitive(PrimitiveType::Box, "Pistol", Material::Create(Color(0.1f, 0.1f, 0.12f, 1)),
                                   hand ? hand : root->transform());
    pistol->transform()->SetLocalScale({0.05f, 0.1f, 0.22f});
    auto* gun = pistol->AddComponent<HitScanGun>();
    // The gun must not listen to the player's input; PedestrianAttacker holds the reference to it
    // instead.
    gun->readInput = false;
    gun->owner = Ref<GameObject>(root);
    gun->damage = 6;
    gun->fireRate = 0.8f;
    gun->range = 25;
    // The tracer hangs from the root and not from the pistol, whose uneven scale would otherwise
    // apply to it as well.
    auto* tracer = GameObject::Create("Tracer", root->transform())->AddComponent<LineRenderer>();
    tracer->startWidth = 0.03f;
    tracer->endWidth = 0.01f;
    tracer->startColor = Color(1, 0.45f, 0.3f, 1);
    tracer->endColor = Color(1, 0.3f, 0.2f, 0.2f);
    tracer->SetEnabled(false);
    gun->tracer = Ref<LineRenderer>(tracer);
    auto* brain = root->AddComponent<PedestrianAttacker>();
    brain->ai = Ref<CharacterAI>(ai);
    brain->gun = Ref<HitScanGun>(gun);
    brain->health = Ref<CharacterHealth>(root->GetComponent<CharacterHealth>());
    brain->category = look.category;
    return root;
}

// The humanoid standing in its rest pose, baked into one mesh coloured like its parts: what a
// pedestrian shows far away.
MeshRenderer* StandInFigure(GameObject* root, GameObject* model) {
    // Each part's mesh is carried from its own space to the world and then into the root's space,
    // so the merged figure lines up with the humanoid wherever the template stands. Inactive
    // children are searched too, and renderers without a mesh are skipped.
    std::vector<MeshRenderer*> renderers;
    model->GetComponentsInChildren<MeshRenderer>(renderers, true);
    std::vector<MeshMergePart> parts;
    const Matrix4x4 toRoot = root->transform()->worldToLocalMatrix();
    for (const MeshRenderer* r : renderers)
        if (r->mesh)
            parts.push_back({r->mesh.get(), toRoot * r->transform()->localToWorldMatrix(), Color32(r->drawMaterial().color)});
    auto* figure = GameObject::Create("StandIn", root->transform())->AddComponent<MeshRenderer>();
    static const std::shared_ptr<Material> plain = Material::Create(Color::white());
    figure->material = plain;
    figure->mesh = MeshFactory::Merge(parts);
    // Starts hidden so that it does not overlap the detailed humanoid; PedestrianStandIn receives
    // both.
    figure->SetEnabled(false);
    return figure;
}

// One walker: a kinematic body moved by its agent, a wide trigger that feels vehicles, a
// solid body that bullets find, and the humanoid with its walk cycle.
GameObject* WalkerTemplate(const Look& look, GameObject* attacker) {
    auto* root = GameObject::CreateTemplate(std::string("Pedestrian_") + look.name);
    root->tag = "Human";
    auto* body = root->AddComponent<Rigidbody>();
    body->isKinematic = true;
    // Clear of the pavement: a trigger resting on the ground would meet it every step.
    constexpr float kFeelAbove = 0.3f;
    // The box runs from 0.3 m up to the top of the head. For a height of 1.8 it is 1.5 tall with
    // its centre at 1.05, which spans 0.3 to 1.8.
    auto* feel = root->AddComponent<BoxCollider>();
    feel->isTrigger = true;
    feel->size = {1.2f, look.build.height - kFeelAbove, 1.2f};
    feel->center = {0, (look.build.height + kFeelAbove) * 0.5f, 0};
    auto* solid = GameObject::Create("Body", root->transform());
    // The tag is repeated here because the solid collider sits on this child, and a hit reported
    // on it would show the child's tag, not the root's.
    solid->tag = "Human";
    auto* capsule = solid->AddComponent<CapsuleCollider>();
    capsule->height = look.build.height;
    capsule->radius = 0.3f;
    // Centred at half the height, which puts the capsule's foot at the walker's origin.
    capsule->center = {0, look.build.height * 0.5f, 0};

    auto* model = GameObject::Create("Model", root->transform());
    Animator* animator = CharacterBody::Build(model, look.build, look.colours);
    // Most of the crowd is behind the player or round a corner: no pose for those.
    animator->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    auto* type = model->AddComponent<PassengerType>();
    type->passengerCategorie = look.category;
    type->attackerObject = Ref<GameObject>(attacker);
    type->passengerAnimator = Ref<Animator>(animator);
    type->voiceOverSFX = Ref<AudioSource>(Voice(model, ClipLibrary::Get("Whoosh")));
    type->maleEnteringClips = type->maleLeavingClips = {ClipLibrary::Get("Whoosh")};
    type->femaleEnteringClips = type->femaleLeavingClips = {ClipLibrary::Get("Whoosh")};
    // Baked before the accessories are added, otherwise the cap and the backpack would both be
    // merged into the distant figure for good.
    MeshRenderer* figure = StandInFigure(root, model);
    Accessories(model, animator, look);

    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->radius = 0.3f;
    agent->height = look.build.height;
    agent->angularSpeed = 240;
    auto* behaviour = root->AddComponent<AiBehaviour>();
    behaviour->animator = Ref<Animator>(animator);
    auto* walker = root->AddComponent<PedestrianWalker>();
    walker->agent = Ref<NavMeshAgent>(agent);
    walker->behaviour = Ref<AiBehaviour>(behaviour);
    walker->animator = Ref<Animator>(animator);
    // The boy walks at his own pace; the other looks keep PedestrianWalker's default speed.
    if (look.category == PassengerCategories::LittleBoy) walker->walkSpeed = 1.1f;
    auto* detail = root->AddComponent<PedestrianStandIn>();
    std::vector<Renderer*> humanoid;
    model->GetComponentsInChildren<Renderer>(humanoid, true);
    for (Renderer* part : humanoid) detail->humanoid.push_back(Ref<Renderer>(part));
    detail->standIn = Ref<MeshRenderer>(figure);
    detail->animator = Ref<Animator>(animator);
    detail->agent = Ref<NavMeshAgent>(agent);

    auto* hits = root->AddComponent<NPCVehicleHitDetector>();
    hits->passengerType = Ref<PassengerType>(type);
    hits->aiBehaviour = Ref<AiBehaviour>(behaviour);
    // Three separate sources on the root, so these sounds do not share a clip or cut one another
    // off by swapping it.
    hits->audioSourceWhenShotted = Ref<AudioSource>(Voice(root, ClipLibrary::Get("BackClick")));
    hits->audioSourceInsaneRun = Ref<AudioSource>(Voice(root, ClipLibrary::Get("Whoosh")));
    hits->audioSourceWhenBattleFight = Ref<AudioSource>(Voice(root, ClipLibrary::Get("Horn")));
    root->AddComponent<AiTarget>();
    return root;
}

// The limp body of one look: the same humanoid with jointed parts, asleep until thrown.
GameObject* RagdollTemplate(const Look& look, bool shot) {
    auto* root = GameObject::CreateTemplate(std::string("Ragdoll_") + look.name + (shot ? "_Shot" : "_Hit"));
    auto* rig = GameObject::Create("Rig", root->transform());
    Animator* animator = CharacterBody::Build(rig, look.build, look.colours);
    if (!animator) return nullptr;
    RagdollSettings settings;
    // The jointed parts take the same measures as the visible body, so that the colliders fit what
    // is seen.
    settings.limbThickness = look.build.limbThickness;
    settings.torsoDepth = look.build.torsoDepth;
    settings.headSize = look.build.headSize;
    // The same 1.5 m limit as in Proportions: the boy weighs 35, the adults 70.
    settings.totalMass = look.build.height < 1.5f ? 35 : 70;
    settings.kinematic = true;
    if (!RagdollBuilder::Build(animator->avatar(), settings)) return nullptr;
    std::vector<Collider*> parts;
    root->GetComponentsInChildren<Collider>(parts, true);
    // Collision is ignored per layer, so each object that carries a collider needs the layer;
    // setting it on the root would not be enough. This has to follow the build, which supplies the
    // parts.
    for (Collider* part : parts) part->gameObject()->layer = kRagdollLayer;
    auto* ragdoll = root->AddComponent<NPCRagdoll>();
    ragdoll->rig = Ref<Transform>(rig->transform());
    ragdoll->animator = Ref<Animator>(animator);
    return root;
}
}  // namespace

namespace {
// Negative means no override. Zero is a real choice and asks for an empty crowd.
int g_crowdOverride = -1;
}  // namespace

// Stores the number without any check. LoadCrowdSettings is where it is read, so a later call does
// not alter settings already loaded.
void SetCrowdOverride(int count) { g_crowdOverride = count; }

// Puts the trigger 12 m short of the spot where the pedestrian appears. With ahead at 30 the
// trigger stands 18 m from the car start; with ahead at 8 the difference would be negative, so it
// is held at 0 and the trigger stands on the start itself.
void BuildCrossingPedestrian(Vector3 carStart, Quaternion heading, float ahead, Transform* parent) {
    constexpr float kWarning = 12;  // metres before the spot where the car sets it off
    auto* go = GameObject::Create("PedestrianCrossing", parent);
    go->transform()->SetPositionAndRotation(carStart + heading * Vector3(0, 0, std::max(0.0f, ahead - kWarning)), heading);
    auto* box = go->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {4, 3, 3};
    box->center = {0, 1.5f, 0};
    go->AddComponent<NPCHitter>();  // stands on its own once the level runs
    auto* trigger = go->AddComponent<EventTriggererr>();
    const Vector3 spot = carStart + heading * Vector3(0, 0, ahead);
    // The flag lives on the heap because the listener outlives this function, and copies of the
    // listener must share one answer to whether it has fired.
    auto stepped = std::make_shared<bool>(false);
    trigger->onTriggerEnterEvent.AddListener([spot, stepped] {
        // The flag is set only once a spawner is there, so an entry before that does not use up
        // the single crossing.
        if (*stepped || !AIHumanSpawner::Instance) return;
        *stepped = true;
        AIHumanSpawner::Instance->Spawn(spot);
    });
}

// Starts from the built-in defaults and replaces them field by field, so a partly filled file is
// fine. A file that cannot be loaded is logged and the function returns at that point.
CrowdSettings LoadCrowdSettings() {
    CrowdSettings s;
    const auto path = GameData::File("pedestrians.json");
    const std::string file = path.string();
    nlohmann::json root;
    std::string error;
    if (!LoadJsonFile(path, root, error)) {
        Debug::LogError(error + "; the crowd keeps its built-in size");
        return s;
    }
    // The present value doubles as the fallback for a missing field. Results are held to 0 to 500,
    // so 900 becomes 500 and -3 becomes 0.
    auto count = [&](const char* field, int& value) {
        value = std::clamp(JsonGetOptional<int>(root, field, value, file), 0, 500);
    };
    count("crowd", s.crowd);
    count("lowMemoryCrowd", s.lowMemoryCrowd);
    count("midMemoryCrowd", s.midMemoryCrowd);
    count("poolPerLook", s.poolPerLook);
    count("ragdollsPerLook", s.ragdollsPerLook);
    s.placeAtStart = JsonGetOptional<bool>(root, "placeAtStart", s.placeAtStart, file);
    if (g_crowdOverride >= 0) {
        constexpr int kLooks = 6;
        // All three memory sizes take the same number, so the override does not depend on the
        // device.
        s.crowd = s.lowMemoryCrowd = s.midMemoryCrowd = g_crowdOverride;
        // Rounds up so the pools can hold the whole crowd: 50 people over 6 looks gives 55 / 6 = 9
        // each, or 54 walkers, where rounding down would give 48. A larger pool from the file is
        // kept.
        s.poolPerLook = std::max(s.poolPerLook, (g_crowdOverride + kLooks - 1) / kLooks);
        s.placeAtStart = true;
    }
    return s;
}

// Reads crowd, placeAtStart, poolPerLook and ragdollsPerLook, and not the low and mid memory
// sizes. Returns the walker spawner, while the ragdoll spawner stays on its own object.
AIHumanSpawner* BuildPedestrians(const CrowdSettings& settings) {
    Physics::IgnoreLayerCollision(kRagdollLayer, kPlayerVehicleLayer);
    Physics::IgnoreLayerCollision(kRagdollLayer, kTrafficLayer);
    auto* people = GameObject::Create("Pedestrians");
    auto* spawner = people->AddComponent<AIHumanSpawner>();
    spawner->numberOfHumansNeedAtATime = settings.crowd;
    spawner->placeAtStart = settings.placeAtStart;
    auto* bodies = GameObject::Create("Ragdolls")->AddComponent<RagdollHumanSpawner>();
    for (const Look& look : kLooks) {
        GameObject* attacker = AttackerTemplate(look);
        // Pool sizes are per look: the default of 2 makes 12 walkers over six looks, enough for
        // the default crowd of 10.
        spawner->humanPrefabs.push_back({Ref<GameObject>(WalkerTemplate(look, attacker)), settings.poolPerLook});
        RagdollClassification kind;
        kind.ragdollPrefabForVehicleHit = Ref<GameObject>(RagdollTemplate(look, false));
        kind.ragdollPrefabBulletAttack = Ref<GameObject>(RagdollTemplate(look, true));
        // The same category the walker's PassengerType carries, which links a person to the
        // matching body.
        kind.categories = look.category;
        kind.quantityToSpawn = settings.ragdollsPerLook;
        bodies->ragdollPrefabs.push_back(kind);
    }
    return spawner;
}
