/*
 * Tops up the checkpoint queue from a repeating timer, at most one car per Feed. It reads the
 * CarQueueManager's list to count cars and measure clearance, but does not register cars there
 * itself. Cars handed to Park are used again before the template is copied, and made_ numbers both
 * kinds.
 */
#include "world/CheckpointFeeder.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/path/PathCreator.h"
#include "platform/physics/Rigidbody.h"
#include "world/CarQueueManager.h"
#include "world/PathFollower.h"

void CheckpointFeeder::Start() {
    if (!carTemplate || !carTemplate->GetComponent<PathFollower>() || !approach) {
        Debug::LogWarning("CheckpointFeeder: no car template with a path follower, or no approach; no cars come");
        return;
    }
    InvokeRepeating("Feed", 0, interval, [this] { Feed(); });
}

GameObject* CheckpointFeeder::Feed() {
    const CarQueueManager* queue = CarQueueManager::Instance.Get();
    if (!queue || !carTemplate || !approach) return nullptr;
    // The car at the checkpoint is still in this list and counts too: with waitingCars at 4, three
    // listed cars allow another and four do not.
    if (static_cast<int>(queue->cars.size()) >= waitingCars) return nullptr;
    const VertexPath& path = approach->path();
    const Vector3 start = path.GetPointAtDistance(0, EndOfPathInstruction::Stop);
    for (const auto& car : queue->cars)
        if (car && Vector3::Distance(car->transform()->position(), start) < clearance) return nullptr;
    const Quaternion heading = path.GetRotationAtDistance(0, EndOfPathInstruction::Stop);
    while (!parked_.empty() && !parked_.back()) parked_.pop_back();
    // The loop above drops only empty references at the back; one deeper in the list is dropped
    // when it gets there.
    if (!parked_.empty()) {
        GameObject* car = parked_.back().Get();
        parked_.pop_back();
        car->transform()->SetPositionAndRotation(start, heading);
        // The body is placed as well as the transform, so that both agree when the car wakes.
        if (auto* body = car->GetComponent<Rigidbody>()) {
            body->SetPosition(start);
            body->SetRotation(heading);
        }
        car->name = "QueueCar" + std::to_string(++made_);  // each turn its own name, as a new car had
        car->SetActive(true);
        car->GetComponent<PathFollower>()->Restart(approach.Get());
        return car;
    }
    GameObject* car = Instantiate(carTemplate.Get(), start, heading);
    car->name = "QueueCar" + std::to_string(++made_);
    auto* follower = car->GetComponent<PathFollower>();
    follower->SetPath(approach.Get());
    // A copy can bring along the template's distance; zero matches the start point where it was
    // created.
    follower->distanceTravelled = 0;
    return car;
}

// The queue's list is not touched here, so a car still registered there goes on counting towards
// waitingCars.
void CheckpointFeeder::Park(GameObject* car) {
    if (!car) return;
    car->SetActive(false);
    parked_.push_back(Ref<GameObject>(car));
}

void CheckpointFeeder::OnDestroy() {
    // Awake lets the latest feeder take over Instance, so an older one must not clear it.
    if (Instance.Get() == this) Instance = Ref<CheckpointFeeder>();
}

void CheckpointFeeder::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("waitingCars", waitingCars);
    t.Show("made", made_);
    t.Show("parked", [this] { return static_cast<int>(parked_.size()); });
    t.Copied(carTemplate);
    t.Copied(approach);
    t.Copied(interval);
    t.Copied(clearance);
}
