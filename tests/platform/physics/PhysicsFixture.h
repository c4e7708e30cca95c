/*
 * Ties the life of a physics world to that of the engine around it, offers shorthand for boxes and
 * logs contact callbacks as text. SetUp and TearDown mirror each other: the physics system is made
 * after the engine fixture and goes before it. ContactRecorder turns each callback into
 * "Kind:OtherName", so the names given to objects become part of what tests expect.
 */
#pragma once
// A fresh engine and physics world per test, stepped one physics step per frame (0.02 s).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "support/EngineFixture.h"

class PhysicsTest : public EngineFixture {
  protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        EngineFixture::SetUp();
        // The settings are static and outlive a test, so changes to the layer matrix or trigger
        // queries must not carry over.
        Physics::ResetSettings();
        LayerMask::ResetLayerNames();
        physics = std::make_unique<PhysicsSystem>();
    }
    void TearDown() override {
        physics.reset();
        EngineFixture::TearDown();
        Physics::ResetSettings();
    }

    // n physics steps, one per frame.
    void StepPhysics(int n = 1) { Steps(n, kStep); }

    // Static because it gets no Rigidbody. The size is the full extent around the position, which
    // puts the top of Ground at -0.5 + 0.5 = 0.
    GameObject* StaticBox(const std::string& name, Vector3 position, Vector3 size, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }
    GameObject* Ground() { return StaticBox("Ground", {0, -0.5f, 0}, {100, 1, 100}); }

    Rigidbody* DynamicBox(const std::string& name, Vector3 position, float mass = 1,
                          Vector3 size = {1, 1, 1}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->size = size;
        auto* rb = go->AddComponent<Rigidbody>();
        rb->mass = mass;
        return rb;
    }

    std::unique_ptr<PhysicsSystem> physics;
};

// Records every contact callback on its object, in order.
class ContactRecorder : public Behaviour {
    TT_COMPONENT(ContactRecorder)
    void OnTriggerEnter(Collider& other) override { Add("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Add("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Add("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override {
        Add("CollisionEnter", *c.collider);
        // Kept as a copy for reading after the callback; the next enter overwrites it.
        lastEnter = c;
    }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", *c.collider); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", *c.collider); }

    // Matches the start of an entry: "Collision" counts enter, stay and exit alike, and
    // "TriggerExit" counts exits whatever the other object is called.
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& e : events)
            if (e.rfind(what, 0) == 0) ++n;
        return n;
    }

    std::vector<std::string> events;
    Collision lastEnter;

  private:
    // Stores the name as text, so an entry stays readable after the other object is destroyed.
    void Add(const char* what, Collider& other) {
        events.push_back(std::string(what) + ":" + other.gameObject()->name);
    }
};
