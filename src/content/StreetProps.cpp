/*
 * Fills the city with street furniture at run time, placing it from the points that the `City`
 * record carries. `BuildStreetProps` is the entry: it makes one root object, works out positions
 * and facings, and calls a helper for each object or pair of objects. The barrel wreck is built
 * first, because every barrel is given a reference to that one template. Notices hang from a
 * canvas of their own instead of the root, and walk-in triggers switch them on. Only the benches,
 * bins and sign are handed back to the caller; the rest runs on the components attached here.
 */
#include "content/StreetProps.h"

#include <string>

#include "content/City.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "gameplay/HealthDamage.h"
#include "platform/character/CharacterAI.h"
#include "platform/character/CharacterBody.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "world/AutoExplosion.h"
#include "world/AutoHide.h"
#include "world/EventTriggererr.h"
#include "world/ExplosionForceOnThisPart.h"
#include "world/HideItemWhichIsNotRendering.h"
#include "world/ImpactDamage.h"
#include "world/MovePlayerByTarget.h"
#include "world/NPC_Point.h"
#include "world/ObjectReposition.h"
#include "world/ScrollTextureX.h"

namespace {
// One material is made on the first call and shared by all barrels and half the staves of the
// wreck, so a change made through it shows on all of them.
const auto& BarrelRed() {
    static const auto m = Material::Create(Color(0.78f, 0.12f, 0.08f, 1), ProceduralTexture::Stripes);
    return m;
}

GameObject* Piece(PrimitiveType type, const std::string& name, Vector3 at, Vector3 size, Transform* parent,
                  const std::shared_ptr<Material>& look) {
    auto* go = CreatePrimitive(type, name, look, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(size);
    return go;
}

// What is left of a barrel: staves and a lid flung apart, a flash and smoke, all gone after 5 s.
GameObject* BarrelWreck() {
    static const auto scorched = Material::Create(Color(0.2f, 0.08f, 0.06f, 1));
    // The lambda runs once, so the glow and transparency are already set before the shared
    // material is first used.
    static const auto fire = [] {
        auto m = Material::Create(Color(1.0f, 0.55f, 0.1f, 0.8f));
        m->emission = Color(1.0f, 0.5f, 0.1f);
        m->transparent = true;
        return m;
    }();
    // This is a template and not a barrel's own wreck: it is built once and every barrel refers to
    // it, so its pieces are laid out round a local origin at ground level.
    auto* wreck = GameObject::CreateTemplate("BarrelWreck");
    auto* blast = wreck->AddComponent<AutoExplosion>();
    blast->performAutoExplosion = true;
    blast->explosionForceMin = 250;
    blast->explosionForceMax = 450;
    blast->explosionRadiusMin = 3;
    blast->explosionRadiusMax = 6;
    for (int k = 0; k < 6; ++k) {
        // Six staves stand evenly on a circle of radius 0.32. k = 0 gives angle 0 and the spot
        // (0.32, 0.5, 0); k = 3 gives half a turn and (-0.32, 0.5, 0). Odd ones are scorched, even
        // ones keep the barrel's red stripes.
        const float a = 6.2832f * static_cast<float>(k) / 6;
        auto* stave = Piece(PrimitiveType::Box, "Stave" + std::to_string(k),
                            {0.32f * std::cos(a), 0.5f, 0.32f * std::sin(a)}, {0.22f, 0.9f, 0.06f}, wreck->transform(),
                            k % 2 ? scorched : BarrelRed());
        // Each stave has its own collider and body, so the blast can throw it apart from the
        // others.
        stave->AddComponent<BoxCollider>();
        stave->AddComponent<Rigidbody>()->mass = 2;
    }
    auto* lid = Piece(PrimitiveType::Cylinder, "Lid", {0, 1.0f, 0}, {0.62f, 0.03f, 0.62f}, wreck->transform(), scorched);
    lid->AddComponent<BoxCollider>();
    lid->AddComponent<Rigidbody>()->mass = 1;
    // The lid gets a push of its own, in a random direction, on top of the blast set up on the
    // wreck's root.
    auto* kick = lid->AddComponent<ExplosionForceOnThisPart>();
    kick->force = 9;
    kick->randomizeDirection = true;
    auto* flash = Piece(PrimitiveType::Sphere, "Flash", {0, 0.8f, 0}, Vector3::one() * 3.2f, wreck->transform(), fire);
    flash->AddComponent<AutoHide>()->delayAmount = 0.35f;
    auto* smoke = GameObject::Create("Smoke", wreck->transform());
    smoke->transform()->SetLocalPosition({0, 0.6f, 0});
    smoke->AddComponent<ParticleSystem>()->UsePreset(ParticlePreset::Smoke);
    return wreck;
}

// A red barrel that blows apart when shot enough or hit by a vehicle.
void Barrel(const std::string& name, Vector3 at, Transform* parent, GameObject* wreck) {
    auto* barrel = GameObject::Create(name, parent);
    // The barrel's origin is its foot. Model and collider are both raised by 0.5, half their
    // height of 1.0, so they reach from 0 to 1 above `at`. Change these together or the visible
    // barrel and the solid one part.
    barrel->transform()->SetPosition(at);
    Piece(PrimitiveType::Cylinder, "Model", {0, 0.5f, 0}, {0.7f, 0.5f, 0.7f}, barrel->transform(), BarrelRed());
    auto* box = barrel->AddComponent<BoxCollider>();
    box->center = {0, 0.5f, 0};
    box->size = {0.7f, 1.0f, 0.7f};
    barrel->AddComponent<Rigidbody>()->mass = 60;
    // Only a reference to the shared wreck is kept, so the template has to outlive every barrel.
    barrel->AddComponent<HealthDamage>()->wreckTemplate = Ref<GameObject>(wreck);
    barrel->AddComponent<ImpactDamage>();
}

// A bench or a bin: its own object, so it can switch off once it is far behind the player.
GameObject* Decor(const CityPoint& at, bool bench, size_t number, Transform* parent) {
    static const auto wood = Material::Create(Color(0.5f, 0.33f, 0.18f, 1));
    static const auto green = Material::Create(Color(0.15f, 0.35f, 0.2f, 1));
    auto* go = GameObject::Create("Decor" + std::to_string(number), parent);
    go->transform()->SetPositionAndRotation(at.position, at.rotation);
    // Both branches must set this, since the hiding component below takes its renderer from it.
    GameObject* main = nullptr;
    if (bench) {
        main = Piece(PrimitiveType::Box, "Seat", {0, 0.45f, 0}, {1.8f, 0.08f, 0.5f}, go->transform(), wood);
        Piece(PrimitiveType::Box, "Back", {0, 0.75f, -0.22f}, {1.8f, 0.4f, 0.06f}, go->transform(), wood);
        Piece(PrimitiveType::Box, "Legs", {0, 0.2f, 0}, {1.5f, 0.4f, 0.3f}, go->transform(), green);
        // Only benches are marked as points for pedestrians; bins are not.
        go->AddComponent<NPC_Point>();
    } else {
        main = Piece(PrimitiveType::Cylinder, "Can", {0, 0.45f, 0}, {0.5f, 0.45f, 0.5f}, go->transform(), green);
    }
    // One box stands for all the pieces. It is 0.9 high with its centre at 0.45, so it starts at
    // the ground, and only its width and depth differ between bench and bin.
    auto* box = go->AddComponent<BoxCollider>();
    box->center = {0, 0.45f, 0};
    box->size = bench ? Vector3(1.8f, 0.9f, 0.5f) : Vector3(0.5f, 0.9f, 0.5f);
    // The seat or the can is the one mesh handed over as the measure for the whole object, so it
    // should stay the piece that best covers it.
    go->AddComponent<HideItemWhichIsNotRendering>()->myMesh = Ref<Renderer>(main->GetComponent<MeshRenderer>());
    return go;
}

// A pop-up line in the middle of the screen, shown by a trigger and gone a moment later.
GameObject* Notice(Transform* canvas, const std::string& name, const std::string& text) {
    auto* notice = ui::Node(canvas, name, {{0.5f, 0.72f}, {0, 0}, {1100, 110}});
    notice->AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);
    // The strip lies over the play screen, so it must not catch touches. The label inside has this
    // switched off by `ui::Label`.
    notice->GetComponent<Image>()->raycastTarget = false;
    ui::Label(notice->transform(), "Text", text, {{0.5f, 0.5f}, {0, 0}, {1060, 100}}, 54, TextAnchor::MiddleCenter,
              palette::Sun);
    notice->AddComponent<AutoHide>()->delayAmount = 2.5f;
    // Hidden from the start; a trigger's listener activates it, and `AutoHide` puts it away again
    // after 2.5 s.
    notice->SetActive(false);
    return notice;
}

// A walk-in trigger on the city that pops a notice up for the walking player.
void NoticeTrigger(const CityPoint& at, Vector3 size, GameObject* notice, Transform* parent) {
    // The notice must exist already, since its name becomes part of the trigger's name.
    auto* go = GameObject::Create("NoticeTrigger_" + notice->name, parent);
    go->transform()->SetPositionAndRotation(at.position, at.rotation);
    auto* box = go->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    // Lifting the centre by half the height stands the box on the point: a height of 4 puts the
    // centre at 2 and covers 0 to 4.
    box->center = {0, size.y * 0.5f, 0};
    auto* trigger = go->AddComponent<EventTriggererr>();
    trigger->tagToCompare = "HumanPlayer";
    // The listener keeps its own copy of this reference and tests it on every entry, so a notice
    // that is gone by then is skipped instead of being used through a stale pointer.
    Ref<GameObject> shown(notice);
    trigger->onTriggerEnterEvent.AddListener([shown] {
        if (!shown) return;
        shown->SetActive(false);  // showing again restarts its hide
        shown->SetActive(true);
    });
}

// A jogger in the park, walking from one end to the other once the scene starts.
void Jogger(const City& city, Transform* parent) {
    auto* jogger = GameObject::Create("Jogger", parent);
    // The start lies 14 units to the -x side of the park's centre and the goal 14 to the +x side,
    // a walk of 28 units along the world's x axis whatever the park's rotation.
    jogger->transform()->SetPositionAndRotation(city.park.position + Vector3(-14, 0, 0), city.park.rotation);
    CharacterLook look;
    look.shirt = Color(0.95f, 0.55f, 0.1f, 1);
    look.trousers = Color(0.1f, 0.1f, 0.12f, 1);
    CharacterBody::Build(GameObject::Create("Body", jogger->transform()), {}, look);
    jogger->AddComponent<ThirdPersonController>();
    auto* ai = jogger->AddComponent<CharacterAI>();
    auto* walk = jogger->AddComponent<MovePlayerByTarget>();
    walk->ai = Ref<CharacterAI>(ai);
    // The goal marker hangs from the props' root and not from the jogger; as a child it would move
    // along and never be reached.
    walk->targetPoint = Ref<Transform>(City::PlaceMarker({city.park.position + Vector3(14, 0, 0), {}}, "JoggerGoal", parent));
}

// The plaza's sign: stripes sliding across it; on weaker phones it stands lower and nearer.
GameObject* ScrollingSign(const City& city, Transform* parent) {
    static const auto pole = Material::Create(Color(0.3f, 0.3f, 0.32f, 1));
    const Vector3 base = city.plaza.position + Vector3(0, 0, -9);
    auto* sign = GameObject::Create("PlazaSign", parent);
    sign->transform()->SetPosition(base);
    Piece(PrimitiveType::Box, "Pole", {0, 2.2f, 0}, {0.25f, 4.4f, 0.25f}, sign->transform(), pole);
    // The board gets a new material of its own, so the glow set on it next reaches no other
    // striped object.
    auto* board = Piece(PrimitiveType::Box, "Board", {0, 4.8f, 0}, {5, 1.6f, 0.2f}, sign->transform(),
                        Material::Create(Color(1, 0.85f, 0.2f, 1), ProceduralTexture::Stripes));
    board->GetComponent<MeshRenderer>()->material->emission = Color(0.25f, 0.2f, 0.05f);
    board->AddComponent<ScrollTextureX>()->scrollSpeed = 0.25f;

    auto* spots = sign->AddComponent<ObjectReposition>();
    Reposter r;
    r.obj = Ref<Transform>(sign->transform());
    // The three markers are siblings of the sign, not children, so moving the sign leaves them in
    // place. Each step down lowers it by 0.8 and brings it 2 units towards the plaza's centre. At
    // the lowest the board's centre drops from 4.8 to 3.2 and the pole's foot sinks 1.6 into the
    // ground.
    r.highPosRef = Ref<Transform>(City::PlaceMarker({base, {}}, "SignHigh", parent));
    r.medPosRef = Ref<Transform>(City::PlaceMarker({base + Vector3(0, -0.8f, 2), {}}, "SignMid", parent));
    r.lowPosRef = Ref<Transform>(City::PlaceMarker({base + Vector3(0, -1.6f, 4), {}}, "SignLow", parent));
    spots->reposters.push_back(r);
    return sign;
}
}  // namespace

StreetProps BuildStreetProps(const City& city, const std::vector<Vector3>& levelStarts) {
    StreetProps props;
    auto* root = GameObject::Create("StreetProps");
    Transform* parent = root->transform();

    // Barrels along the pavement from the open-world start (in sight as the player starts), on
    // the plaza and at the range.
    GameObject* wreck = BarrelWreck();
    const CityPoint& start = city.openWorldStart;
    // Offsets from the start use its own facing, so the barrels stay on the same side of it if the
    // start is turned.
    const Vector3 road = start.rotation * Vector3::forward(), along = start.rotation * Vector3::left();
    int n = 0;
    // The counter goes up before it is used, so names run from ExplosiveBarrel1 without gaps, even
    // when the barrel at the range is left out.
    auto barrel = [&](Vector3 at) { Barrel("ExplosiveBarrel" + std::to_string(++n), at, parent, wreck); };
    // These two stand 0.9 apart along the pavement and 0.2 across it, about 0.92 in all. Each is
    // 0.7 wide, so they are close neighbours without overlapping at that spacing along an axis.
    barrel(start.position + along * 9 - road * 0.8f);
    barrel(start.position + along * 9.9f - road * 0.6f);
    // Beside the tank's practice target down the street: one rocket takes both.
    barrel(city.tankTarget.position + city.tankTarget.rotation * Vector3(-2, 0, 0));
    barrel(city.plaza.position + Vector3(6, 0, 4));
    barrel(city.plaza.position + Vector3(-6, 0, 4));
    // Calling `front()` on an empty list is undefined, so a city without target spots gets no
    // barrel here.
    if (!city.targetSpots.empty()) barrel(city.targetSpots.front().position + Vector3(2.5f, 0, 0));

    // Benches and bins beside every third lamp, a few steps along the pavement from it, never
    // where a player starts.
    std::vector<Vector3> keepClear{start.position};
    // Three kinds of places are kept free: the open-world start, the level starts passed in and
    // the store stands.
    keepClear.insert(keepClear.end(), levelStarts.begin(), levelStarts.end());
    for (const CityPoint& p : city.storeStands) keepClear.push_back(p.position);
    // A spot fails if it is less than 6 units from any kept place; exactly 6 passes.
    auto clear = [&](Vector3 at) {
        for (const Vector3& p : keepClear)
            if (Vector3::Distance(p, at) < 6) return false;
        return true;
    };
    for (size_t i = 0; i < city.lamps.size(); i += 3) {
        const CityPoint& lamp = city.lamps[i];
        const Vector3 outward = lamp.rotation * Vector3::forward();
        // The cross product with up gives the direction along the pavement. With a level facing,
        // the spot ends up 3 units sideways and 1.4 back from the lamp, about 3.3 away, and looks
        // the way the lamp does.
        const Vector3 side = Vector3::Cross(Vector3::up(), outward);
        const CityPoint spot{lamp.position + side * 3 - outward * 1.4f, Quaternion::LookRotation(outward)};
        // Bench or bin is chosen by the lamp and not by what was placed: lamp 0 gives a bench, 3 a
        // bin, 6 a bench. A spot that is refused leaves the pattern alone, while the object
        // numbers stay consecutive because they follow the size of the list.
        if (clear(spot.position))
            props.decor.push_back(Decor(spot, (i / 3) % 2 == 0, props.decor.size() + 1, parent));
    }

    auto* notices = ui::Canvas("NoticeCanvas", 8);
    NoticeTrigger(city.tankYardGate, {12, 4, 4}, Notice(notices->transform(), "TankYardNotice", "TANK YARD"), parent);
    NoticeTrigger(city.stuntYard, {16, 4, 16}, Notice(notices->transform(), "StuntYardNotice", "STUNT YARD"), parent);

    Jogger(city, parent);
    props.sign = ScrollingSign(city, parent);
    return props;
}
