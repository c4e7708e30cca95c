#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "bike/AdvancedBikeController.h"
#include "bike/RaySuspendedBike.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "support/EngineFixture.h"

class AlternativeBikesTest : public EngineFixture {
protected:
    static constexpr float kStep = 0.02f;
    void SetUp() override {
        EngineFixture::SetUp();
        Physics::ResetSettings();
        input = std::make_unique<InputSystem>();
        engine->AddSystem(input.get());
        physics = std::make_unique<PhysicsSystem>();
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {400, 1, 400};
    }
    void TearDown() override {
        physics.reset();
        engine->RemoveSystem(input.get());
        EngineFixture::TearDown();
        Input::Reset();
        Physics::ResetSettings();
    }
    Rigidbody* Body(Vector3 at) {
        auto* go = GameObject::Create("Bike");
        go->layer = 9;
        go->transform()->SetPosition(at);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->mass = 180;
        go->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 1.8f};
        return rb;
    }
    template <class T>
    T* RayBike(Vector3 at) {
        Rigidbody* rb = Body(at);
        auto* bike = rb->gameObject()->AddComponent<T>();
        bike->rb = Ref<Rigidbody>(rb);
        return bike;
    }
    std::unique_ptr<InputSystem> input;
    std::unique_ptr<PhysicsSystem> physics;
};

TEST_F(AlternativeBikesTest, RaySuspendedBikeStopsPushingAtTopSpeedButReversesWithoutLimit) {
    // High in the air without gravity: no grip or downforce, only the drive.
    auto* bike = RayBike<HybridBikeController>({0, 50, 0});
    bike->rb->useGravity = false;
    Input::SetAxisOverride("Vertical", 1);
    Steps(30, kStep);  // the axis eases over to the new value
    bike->rb->SetVelocity({0, 0, bike->maxSpeed});
    Steps(5, kStep);
    EXPECT_NEAR(bike->rb->velocity().z, bike->maxSpeed, 0.01f);

    Input::SetAxisOverride("Vertical", -1);
    Steps(30, kStep);  // the axis eases over to the new value
    bike->rb->SetVelocity({0, 0, -2 * bike->maxSpeed});
    Steps(5, kStep);
    EXPECT_NEAR(bike->rb->velocity().z, -2 * bike->maxSpeed - 5 * kStep * bike->reversingForce, 0.05f);
}

TEST_F(AlternativeBikesTest, RoadBoundBikeIsPutBackOnTheEdgeTheSameStep) {
    for (const auto& [name, x] : {std::pair{"RoadLeft", -4.0f}, std::pair{"RoadRight", 4.0f}}) {
        auto* marker = GameObject::Create(name);
        marker->tag = name;
        marker->transform()->SetPosition({x, 0, 0});
    }
    auto* bike = RayBike<RushHourBikeController>({0, 1, 0});
    Steps(1, kStep);
    EXPECT_FLOAT_EQ(bike->halfRoadWidth, 4);
    Vector3 p = bike->rb->position();
    bike->rb->SetPosition({9, p.y, p.z});
    bike->FixedUpdate();
    EXPECT_FLOAT_EQ(bike->rb->position().x, 4);
    bike->rb->SetPosition({-7, p.y, p.z});
    bike->FixedUpdate();
    EXPECT_FLOAT_EQ(bike->rb->position().x, -4);
}

class WheelBikeTest : public AlternativeBikesTest {
protected:
    AdvancedBikeController* WheelBike(float spring = 35000) {
        Rigidbody* rb = Body({0, 0.7f, 0});
        rb->constraints = RigidbodyConstraints::FreezeRotationZ;
        auto* bike = rb->gameObject()->AddComponent<AdvancedBikeController>();
        for (float z : {0.75f, -0.75f}) {
            auto* mount = GameObject::Create("Wheel", rb->transform());
            mount->transform()->SetLocalPosition({0, -0.2f, z});
            auto* wheel = mount->AddComponent<WheelCollider>();
            wheel->radius = 0.35f;
            wheel->suspensionSpring.spring = spring;
            (z > 0 ? bike->frontWheel : bike->rearWheel) = Ref<WheelCollider>(wheel);
        }
        return bike;
    }
};

TEST_F(WheelBikeTest, AboveTopSpeedTheMotorStopsButTheBrakesStillHold) {
    auto* bike = WheelBike();
    Steps(1, kStep);
    Input::SetAxisOverride("Vertical", 1);
    Input::SetKey(KeyCode::Space, true);
    Steps(30, kStep);  // the axis eases over to the new value
    bike->rb->SetVelocity({0, 0, 70});  // 252 km/h
    bike->FixedUpdate();
    EXPECT_EQ(bike->rearWheel->motorTorque, 0);
    EXPECT_EQ(bike->frontWheel->brakeTorque, bike->maxBrakeTorque);
    EXPECT_FLOAT_EQ(bike->rearWheel->brakeTorque, 0.6f * bike->maxBrakeTorque);

    Input::SetKey(KeyCode::Space, false);
    Steps(1, kStep);
    bike->rb->SetVelocity({0, 0, 10});
    bike->FixedUpdate();
    EXPECT_EQ(bike->rearWheel->motorTorque, bike->maxMotorTorque);
    EXPECT_EQ(bike->frontWheel->brakeTorque, 0);
}

TEST_F(WheelBikeTest, ASpringWithoutStiffnessShowsNoTravelInsteadOfDividingByZero) {
    auto* bike = WheelBike(0);
    Steps(40, kStep);
    ASSERT_TRUE(bike->frontWheel->isGrounded());
    EXPECT_EQ(bike->frontSuspensionVisual, 0);
    EXPECT_TRUE(std::isfinite(bike->rb->position().y));
}
