// The shop and play build from one catalogue: every entry's template must be what its entry says.
#include <gtest/gtest.h>

#include <set>

#include "content/CharacterGuns.h"
#include "content/Characters.h"
#include "content/GameCatalog.h"
#include "content/VehicleTemplates.h"
#include "platform/anim/Animator.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicles/CarController.h"
#include "support/EngineFixture.h"

namespace {
using CatalogueTemplatesTest = EngineFixture;

// A missing path fails here by name. A missing renderer or material gives -1 in every channel,
// which no real colour matches, so the comparison that follows fails instead of the test crashing.
// The root itself must not be null.
Color ColourOf(Transform* root, const std::string& path) {
    Transform* t = root->Find(path);
    EXPECT_TRUE(t) << path;
    auto* r = t ? t->GetComponent<MeshRenderer>() : nullptr;
    return r && r->material ? r->material->color : Color(-1, -1, -1, -1);
}

// Compares channel by channel with room for rounding; alpha is not compared.
void ExpectColour(Color got, Color want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-5f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-5f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-5f) << what;
}
}  // namespace

TEST_F(CatalogueTemplatesTest, EveryCarEntryBuildsTheCarItSellsAndTheShopShowsItsTuning) {
    const auto& cars = GameCatalog().cars;
    // The count here and the set of slots at the end work together: five entries filling five
    // different slots leave no car without an entry and none sold twice.
    ASSERT_EQ(cars.size(), static_cast<size_t>(kDrivableCarCount));
    std::set<int> slots;
    for (const MenuCatalog::Car& entry : cars) {
        SCOPED_TRACE(entry.info.carName);
        const int slot = entry.info.indexInGamePlay;
        slots.insert(slot);
        GameObject* car = BuildDrivableCar(slot);
        EXPECT_EQ(car->name, entry.info.carName);
        // A car on four wheels, not a two-wheeler.
        auto* controller = car->GetComponent<CarController>();
        ASSERT_TRUE(controller);
        // Checked before wheels[0] is read below for its radius.
        for (const auto& wheel : controller->wheels) ASSERT_TRUE(wheel);
        ExpectColour(ColourOf(car->transform(), "Model/Body Shell"), entry.design.paint, "paint");
        ExpectColour(ColourOf(car->transform(), "Model/Front Bumper"), entry.design.trim, "trim");

        // The bars the shop shows, from the figures of the car as built.
        CarDesign built = entry.design;
        built.mass = car->GetComponent<Rigidbody>()->mass;
        built.wheelRadius = controller->wheels[0]->radius;
        built.maxSpeed = controller->settings.maxSpeed;
        built.torque = controller->settings.maxMotorTorque;
        built.brake = controller->settings.brakeTorque;
        built.drive = controller->settings.drive;
        const TuningBars bars = BarsOf(built);
        CarInfo shown = entry.info;
        ShowTuningInBars(shown);
        // Both the bars stored in the catalogue and those ShowTuningInBars writes into a copy have
        // to agree with the car as built.
        for (const CarInfo& info : {entry.info, shown}) {
            EXPECT_FLOAT_EQ(info.speed, bars.speed);
            EXPECT_FLOAT_EQ(info.brake, bars.brake);
            EXPECT_FLOAT_EQ(info.power, bars.power);
            EXPECT_FLOAT_EQ(info.engine, bars.engine);
        }

        // The showroom's turntable car wears the same body.
        GameObject* figure = BuildCarFigure(slot, nullptr, "Shown");
        ExpectColour(ColourOf(figure->transform(), "Car/Model/Body Shell"), entry.design.paint, "showroom paint");
        // The figure nests the car one level deeper, hence the Car/ prefix, but the part beneath
        // has to keep the same scale.
        EXPECT_EQ(figure->transform()->Find("Car/Model/Body Shell")->localScale(),
                  car->transform()->Find("Model/Body Shell")->localScale());
        EXPECT_TRUE(figure->transform()->Find("Car/Wheel RR Model/Tyre"));
        EXPECT_FALSE(figure->GetComponentInChildren<Rigidbody>()) << "a look, not a car";
    }
    // A set drops duplicates, so two entries sharing a slot would leave it one short.
    EXPECT_EQ(slots, (std::set<int>{0, 1, 2, 3, 4})) << "one entry per car play drives";
}

TEST_F(CatalogueTemplatesTest, EveryCharacterEntryBuildsTheCharacterItSells) {
    const auto& characters = GameCatalog().characters;
    ASSERT_EQ(characters.size(), static_cast<size_t>(kCharacterCount));
    for (int i = 0; i < kCharacterCount; ++i) {
        // One index picks both the entry and the character built, so the two orders have to match.
        const MenuCatalog::Character& entry = characters[static_cast<size_t>(i)];
        SCOPED_TRACE(entry.info.characterName);
        const CharacterRig rig = BuildCharacter(i);
        EXPECT_FLOAT_EQ(rig.controller->height, entry.build.height);
        GameObject* figure = BuildCharacterFigure(i, nullptr, FigurePose::Standing, "Shown");
        // The played model and the shop figure come from different builders, so each is held to
        // the same look.
        for (GameObject* body : {rig.model, figure}) {
            auto* animator = body->GetComponentInChildren<Animator>(true);
            ASSERT_TRUE(animator);
            // Parts are reached through the animator's bones, so the test does not depend on how
            // the skeleton is nested, only on the names of the pieces hung on each bone.
            ExpectColour(ColourOf(animator->GetBoneTransform(HumanBodyBones::Chest), "Visual"), entry.look.shirt, "shirt");
            ExpectColour(ColourOf(animator->GetBoneTransform(HumanBodyBones::Head), "Visual"), entry.look.skin, "skin");
            ExpectColour(ColourOf(animator->GetBoneTransform(HumanBodyBones::Head), "Hair"), entry.look.hair, "hair");
        }
    }
}

TEST_F(CatalogueTemplatesTest, EveryGunEntryBuildsInItsColour) {
    for (const MenuCatalog::Gun& gun : GameCatalog().guns) {
        SCOPED_TRACE(gun.info.gunName);
        // The builder takes the entry itself and not an index, so there is no second list to keep
        // in step.
        GameObject* model = BuildGunModel(nullptr, gun, "Gun");
        ExpectColour(ColourOf(model->transform(), "Barrel"), gun.colour, "barrel");
    }
}
