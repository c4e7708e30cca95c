/*
 * Lines cars up in slots and passes them through a barrier one at a time. OpenBarrier reaches the
 * manager through Instance, and AllowNextCar marks the front car as checking_ and sends it to
 * checkPoint. That car stays in the list until OnCarCheckComplete removes it, which moves the
 * others up, and closes the barrier.
 */
#include "world/CarQueueManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "world/PathFollower.h"

void BarrierController::OpenBarrier() {
    isOpen = true;
    Debug::Log("Barrier open");
    if (barrierAnimator) barrierAnimator->SetBool("Open", true);
    // Asked on each call, even if the barrier is already open; AllowNextCar refuses while a car is
    // being checked.
    if (CarQueueManager::Instance) CarQueueManager::Instance->AllowNextCar();
}

void BarrierController::CloseBarrier() {
    isOpen = false;
    Debug::Log("Barrier closed");
    if (barrierAnimator) barrierAnimator->SetBool("Open", false);
}

void BarrierController::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("isOpen", isOpen);
    t.Copied(barrierAnimator);
}

void CarQueueManager::Awake() {
    if (!Instance) Instance = Ref<CarQueueManager>(this);
}

void CarQueueManager::OnDestroy() {
    // Awake keeps the first manager, so a second one being destroyed must not clear the reference.
    if (Instance.Get() == this) Instance = Ref<CarQueueManager>();
}

void CarQueueManager::RegisterCar(PathFollower* car) {
    if (!car) return;
    const bool present = std::any_of(cars.begin(), cars.end(), [car](const Ref<PathFollower>& c) { return c.Get() == car; });
    // A car registered twice keeps its one place in line.
    if (!present) cars.push_back(Ref<PathFollower>(car));
    UpdateQueuePositions();
}

void CarQueueManager::RemoveCar(PathFollower* car) {
    const auto before = cars.size();
    std::erase_if(cars, [car](const Ref<PathFollower>& c) { return !c || c.Get() == car; });
    // Must be cleared when the checked car leaves, or AllowNextCar would go on reporting the
    // checkpoint as busy.
    if (checking_.Get() == car) checking_ = Ref<PathFollower>();
    if (cars.size() != before) UpdateQueuePositions();
}

void CarQueueManager::UpdateQueuePositions() {
    // Empty entries go first, so that an index counts real cars. The car being checked still holds
    // index 0, so the next one waits in slot 1 until it is removed. Cars beyond the last slot get
    // no target yet.
    std::erase_if(cars, [](const Ref<PathFollower>& c) { return !c; });
    for (size_t i = 0; i < cars.size() && i < queuePositions.size(); ++i) {
        // The car on its way to the checkpoint keeps going there.
        if (cars[i] == checking_) continue;
        cars[i]->SetTargetPosition(queuePositions[i], false);
    }
}

void CarQueueManager::AllowNextCar() {
    if (cars.empty() || !cars.front()) return;
    // One car at a time: opening again mid-check must not send the same car twice.
    if (checking_) {
        Debug::Log("Checkpoint busy with " + checking_->gameObject()->name);
        return;
    }
    checking_ = cars.front();
    checking_->SetTargetPosition(checkPoint, true);
}

void CarQueueManager::OnCarCheckComplete(PathFollower* car) {
    if (checking_.Get() == car) checking_ = Ref<PathFollower>();
    if (car) Debug::Log("Checked " + car->gameObject()->name);
    RemoveCar(car);
    if (barrier) barrier->CloseBarrier();
}

void CarQueueManager::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("cars", [this] { return static_cast<int>(cars.size()); });
    t.Show("checking", [this] { return checking_ ? checking_->gameObject()->name : std::string(); });
    t.Copied(cars);
    t.Copied(queuePositions);
    t.Copied(checkPoint);
    t.Copied(barrier);
}
