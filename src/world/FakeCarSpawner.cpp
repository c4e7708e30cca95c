/*
 * Swaps this object for the real car in a single call, moving the car while it is inactive.
 */
#include "world/FakeCarSpawner.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"

void FakeCarSpawner::SetCarPositionAgainstFakeCar() {
    if (!carAgainstThisModel) {
        Debug::LogWarning("FakeCarSpawner on " + gameObject()->name + " has no real car to show");
        return;
    }
    GameObject* car = carAgainstThisModel.Get();
    // Switched off first so the two cars are not active in one spot; its transform can still be
    // read below.
    gameObject()->SetActive(false);
    car->SetActive(false);
    car->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
    if (auto* body = car->GetComponent<Rigidbody>()) {
        body->SetPosition(transform()->position());
        body->SetRotation(transform()->rotation());
    }
    car->SetActive(true);
}

void FakeCarSpawner::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("carAgainstThisModel", [this] { return carAgainstThisModel ? carAgainstThisModel->name : ""; });
    t.Copied(carAgainstThisModel);
}
