/*
 * Builds a small rear-driven car from a body, a box shell and four wheel colliders, steps the
 * physics world and compares what the wheels report with figures worked out by hand. MakeCar
 * supplies the car to each test, Drive sets the torques, and the steps that follow turn them into
 * motion. The driving tests first let the car drop and settle, so that torque is applied through
 * loaded springs.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {
// A 1000 kg box car, 2 m wide and 4 m long, on four wheels 0.35 m in radius.
struct Car {
    Rigidbody* body;
    // Drive treats index 2 and up as the driven axle and the steering test turns 0 and 1, so the
    // order in which MakeCar creates the wheels must not change.
    std::vector<WheelCollider*> wheels;  // front left, front right, rear left, rear right

    float forwardSpeed() const { return Vector3::Dot(body->velocity(), body->transform()->forward()); }
    // The torques stay set over later steps, so one call covers a whole run. The motor drives the
    // rear pair, while the brake acts on all four wheels.
    void Drive(float motor, float brake) {
        for (size_t i = 0; i < wheels.size(); ++i) {
            wheels[i]->motorTorque = i >= 2 ? motor : 0;
            wheels[i]->brakeTorque = brake;
        }
    }
};

Car MakeCar(Vector3 position) {
    Car car;
    GameObject* root = GameObject::Create("Car");
    root->transform()->SetPosition(position);
    car.body = root->AddComponent<Rigidbody>();
    car.body->mass = 1000;
    auto* shell = root->AddComponent<BoxCollider>();
    shell->size = {2, 0.6f, 4};
    shell->center = {0, 0.3f, 0};
    for (Vector3 at : {Vector3(-0.9f, 0, 1.4f), Vector3(0.9f, 0, 1.4f), Vector3(-0.9f, 0, -1.4f),
                       Vector3(0.9f, 0, -1.4f)}) {
        GameObject* w = GameObject::Create("Wheel", root->transform());
        w->transform()->SetLocalPosition(at);
        auto* wheel = w->AddComponent<WheelCollider>();
        wheel->radius = 0.35f;
        wheel->suspensionDistance = 0.3f;
        car.wheels.push_back(wheel);
    }
    return car;
}
}  // namespace

TEST_F(PhysicsTest, WheelCarRestsOnItsSprings) {
    Ground();
    Car car = MakeCar({0, 1, 0});
    StepPhysics(150);
    for (WheelCollider* w : car.wheels) {
        ASSERT_TRUE(w->isGrounded());
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR(hit.force, 1000 * 9.81f / 4, 60) << "each wheel carries a quarter";
        EXPECT_TRUE(Vector3::Approximately(hit.normal, {0, 1, 0}, 1e-3f));
        Vector3 p;
        Quaternion q;
        w->GetWorldPose(p, q);
        EXPECT_NEAR(p.y, 0.35f, 0.01f) << "the wheel sits on the ground";
    }
    // Sag below the target position: compression = target + load / spring.
    const float compression = 0.5f * 0.3f + 1000 * 9.81f / 4 / 35000;
    EXPECT_NEAR(car.body->transform()->position().y, 0.35f + 0.3f - compression, 0.02f);
    EXPECT_LT(car.body->velocity().magnitude(), 0.05f);
}

TEST_F(PhysicsTest, WheelCarAcceleratesWithMotorAndStopsWithBrake) {
    Ground();
    Car car = MakeCar({0, 1, 0});
    StepPhysics(50);
    car.Drive(400, 0);  // 2 x 400 N m / 0.35 m = 2286 N on 1000 kg
    StepPhysics(150);   // 3 s
    const float speed = car.forwardSpeed();
    EXPECT_NEAR(speed, 2.286f * 3, 1.5f);
    EXPECT_GT(car.body->transform()->position().z, 5);
    EXPECT_NEAR(car.body->transform()->position().x, 0, 0.1f) << "it drives straight";
    EXPECT_GT(car.body->transform()->up().y, 0.99f);
    // Rolling without slip at 6.86 m/s means 6.86 / 2.199 * 60 = 187 rpm; the factor 0.8 puts the
    // floor near 150.
    EXPECT_GT(car.wheels[2]->rpm(), 0.8f * speed / (2 * Mathf::PI * 0.35f) * 60);

    car.Drive(0, 3000);
    int steps = 0;
    // The step cap ends the loop even if the car does not slow down, so that a failure shows up in
    // the check below instead of as a hang.
    while (car.forwardSpeed() > 0.05f && steps < 200) {
        StepPhysics();
        ++steps;
    }
    EXPECT_LT(steps, 150) << "the brakes stop it within 3 s";
    StepPhysics(50);
    EXPECT_LT(car.body->velocity().magnitude(), 0.05f) << "and hold it without rolling back";
    EXPECT_NEAR(car.wheels[0]->rpm(), 0, 1e-3f);
}

TEST_F(PhysicsTest, SteeredWheelsTurnTheCar) {
    Ground();
    Car car = MakeCar({0, 1, 0});
    StepPhysics(50);
    car.Drive(300, 0);
    car.wheels[0]->steerAngle = car.wheels[1]->steerAngle = 20;
    StepPhysics(150);
    EXPECT_GT(car.body->transform()->position().x, 1) << "turning right goes towards +x";
    EXPECT_GT(car.body->transform()->eulerAngles().y, 10);
    Vector3 p;
    Quaternion q;
    car.wheels[0]->GetWorldPose(p, q);
    // The axle turns with the steering; spinning leaves it alone.
    const Vector3 axle =
        car.body->transform()->rotation() * Quaternion::AngleAxis(20, Vector3::up()) * Vector3::right();
    EXPECT_TRUE(Vector3::Approximately(q * Vector3::right(), axle, 1e-3f));
}

TEST_F(PhysicsTest, WheelInTheAirSpinsFreely) {
    // No ground is made here, so for 10 steps, 0.2 s, nothing loads the wheel: the torque goes
    // into spin and the suspension hangs at its full 0.3 m.
    Car car = MakeCar({0, 100, 0});
    car.Drive(100, 0);
    StepPhysics(10);
    EXPECT_FALSE(car.wheels[2]->isGrounded());
    WheelHit hit;
    EXPECT_FALSE(car.wheels[2]->GetGroundHit(hit));
    EXPECT_GT(car.wheels[2]->rpm(), 100);
    Vector3 p;
    Quaternion q;
    car.wheels[2]->GetWorldPose(p, q);
    EXPECT_NEAR(car.body->transform()->position().y - p.y, 0.3f, 1e-3f) << "fully extended";
}
