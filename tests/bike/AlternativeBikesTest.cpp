/*
 * Checks bikes driven by direct forces and one riding on wheel colliders at the edges of their
 * range: top speed, road borders and a spring of zero stiffness. Helpers build the body and add
 * the controller, and the tests then set velocity or position directly. Some tests step the
 * engine, while others call FixedUpdate themselves to see the controller's result before physics
 * changes it. An axis override takes several steps to reach its full value, so it is set well
 * before the measurement.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "BikeFixture.h"
#include "bike/AdvancedBikeController.h"
#include "bike/RaySuspendedBike.h"
#include "platform/input/Input.h"

class AlternativeBikesTest : public BikeFixture {
protected:
    // Makes the part that all bikes here share, a body with a box collider and no controller; the
    // callers add the one under test.
    Rigidbody* Body(Vector3 at) {
        auto* go = GameObject::Create("Bike");
        go->layer = 9;
        go->transform()->SetPosition(at);
        auto* body = go->AddComponent<Rigidbody>();
        body->mass = 180;
        go->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 1.8f};
        return body;
    }
    // Adds controller T to a new body and connects its rb by hand before the first step. T must
    // therefore have an rb member that takes a Ref to a Rigidbody.
    template <class T>
    T* RayBike(Vector3 at) {
        Rigidbody* body = Body(at);
        auto* moto = body->gameObject()->AddComponent<T>();
        moto->rb = Ref<Rigidbody>(body);
        return moto;
    }
};

TEST_F(AlternativeBikesTest, RaySuspendedBikeStopsPushingAtTopSpeedButReversesWithoutLimit) {
    // High in the air without gravity: no grip or downforce, only the drive.
    auto* moto = RayBike<HybridBikeController>({0, 50, 0});
    moto->rb->useGravity = false;
    Input::SetAxisOverride("Vertical", 1);
    Steps(30, kStep);  // the axis eases over to the new value
    // Set only after the axis has settled, so the bike starts exactly at its limit and the five
    // steps show whether any drive is still added.
    moto->rb->SetVelocity({0, 0, moto->maxSpeed});
    Steps(5, kStep);
    EXPECT_NEAR(moto->rb->velocity().z, moto->maxSpeed, 0.01f);

    Input::SetAxisOverride("Vertical", -1);
    Steps(30, kStep);  // the axis eases over to the new value
    moto->rb->SetVelocity({0, 0, -2 * moto->maxSpeed});
    Steps(5, kStep);
    // The speed lost is time multiplied by reversingForce, with no division by the mass of 180, so
    // the force acts as an acceleration. Starting at twice maxSpeed shows that no limit applies
    // backwards.
    EXPECT_NEAR(moto->rb->velocity().z, -2 * moto->maxSpeed - 5 * kStep * moto->reversingForce, 0.05f);
}

TEST_F(AlternativeBikesTest, RoadBoundBikeIsPutBackOnTheEdgeTheSameStep) {
    // The tags mark the road edges. With markers at -4 and 4 the controller arrives at a
    // halfRoadWidth of 4, so they must be in the scene before the bike's first step.
    for (const auto& [name, x] : {std::pair{"RoadLeft", -4.0f}, std::pair{"RoadRight", 4.0f}}) {
        auto* marker = GameObject::Create(name);
        marker->tag = name;
        marker->transform()->SetPosition({x, 0, 0});
    }
    auto* moto = RayBike<RushHourBikeController>({0, 1, 0});
    Steps(1, kStep);
    EXPECT_FLOAT_EQ(moto->halfRoadWidth, 4);
    Vector3 p = moto->rb->position();
    moto->rb->SetPosition({9, p.y, p.z});
    // Called directly so that no physics step runs between the move and the check: 9 is pulled
    // back to 4, and below -7 to -4.
    moto->FixedUpdate();
    EXPECT_FLOAT_EQ(moto->rb->position().x, 4);
    moto->rb->SetPosition({-7, p.y, p.z});
    moto->FixedUpdate();
    EXPECT_FLOAT_EQ(moto->rb->position().x, -4);
}

class WheelBikeTest : public AlternativeBikesTest {
protected:
    AdvancedBikeController* WheelBike(float spring = 35000) {
        Rigidbody* body = Body({0, 0.7f, 0});
        // With rotation about z frozen, a bike on two wheels in line cannot tip over sideways.
        body->constraints = RigidbodyConstraints::FreezeRotationZ;
        auto* moto = body->gameObject()->AddComponent<AdvancedBikeController>();
        // The sign of z decides the role: the wheel at 0.75 becomes the front one and that at
        // -0.75 the rear one.
        for (float z : {0.75f, -0.75f}) {
            auto* mount = GameObject::Create("Wheel", body->transform());
            mount->transform()->SetLocalPosition({0, -0.2f, z});
            auto* wheel = mount->AddComponent<WheelCollider>();
            wheel->radius = 0.35f;
            wheel->suspensionSpring.spring = spring;
            (z > 0 ? moto->frontWheel : moto->rearWheel) = Ref<WheelCollider>(wheel);
        }
        return moto;
    }
};

TEST_F(WheelBikeTest, AboveTopSpeedTheMotorStopsButTheBrakesStillHold) {
    auto* moto = WheelBike();
    Steps(1, kStep);
    Input::SetAxisOverride("Vertical", 1);
    Input::SetKey(KeyCode::Space, true);
    Steps(30, kStep);  // the axis eases over to the new value
    moto->rb->SetVelocity({0, 0, 70});  // 252 km/h
    // Throttle and brake are both held here. Above the limit the motor torque must drop to 0 while
    // the brakes stay on, the rear at 60 percent of the front.
    moto->FixedUpdate();
    EXPECT_EQ(moto->rearWheel->motorTorque, 0);
    EXPECT_EQ(moto->frontWheel->brakeTorque, moto->maxBrakeTorque);
    EXPECT_FLOAT_EQ(moto->rearWheel->brakeTorque, 0.6f * moto->maxBrakeTorque);

    Input::SetKey(KeyCode::Space, false);
    Steps(1, kStep);
    // 10 m/s is 36 km/h, below the limit. The axis is still held at 1, so full motor torque must
    // come back once Space is released.
    moto->rb->SetVelocity({0, 0, 10});
    moto->FixedUpdate();
    EXPECT_EQ(moto->rearWheel->motorTorque, moto->maxMotorTorque);
    EXPECT_EQ(moto->frontWheel->brakeTorque, 0);
}

TEST_F(WheelBikeTest, ASpringWithoutStiffnessShowsNoTravelInsteadOfDividingByZero) {
    auto* moto = WheelBike(0);
    Steps(40, kStep);
    // The wheel must be on the ground first, since a travel of 0 would say little about a wheel
    // hanging in the air. The finite height below shows that no NaN or infinity reached the body.
    ASSERT_TRUE(moto->frontWheel->isGrounded());
    EXPECT_EQ(moto->frontSuspensionVisual, 0);
    EXPECT_TRUE(std::isfinite(moto->rb->position().y));
}
