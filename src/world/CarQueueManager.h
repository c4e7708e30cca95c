#pragma once
// A checkpoint: path-following cars line up in slots before a barrier; each opening lets the
// first car through to the checkpoint, where it is inspected and removed, and the rest move up.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class Animator;
class PathFollower;

class BarrierController : public Behaviour {
    TT_COMPONENT(BarrierController)
    void ListFields(FieldTable& t) override;

    Ref<Animator> barrierAnimator;  // its bool "Open" lifts the boom
    bool isOpen = false;

    void OpenBarrier();
    void CloseBarrier();
};

class CarQueueManager : public Behaviour {
    TT_COMPONENT(CarQueueManager)
    void ListFields(FieldTable& t) override;
    static inline Ref<CarQueueManager> Instance;

    std::vector<Ref<PathFollower>> cars;  // the queue, first in line first
    std::vector<Vector3> queuePositions;  // slot i for the i-th car
    Vector3 checkPoint;
    Ref<BarrierController> barrier;

    void RegisterCar(PathFollower* car);
    void RemoveCar(PathFollower* car);
    void UpdateQueuePositions();
    void AllowNextCar();
    void OnCarCheckComplete(PathFollower* car);
    // The car at the checkpoint now, if any.
    PathFollower* carBeingChecked() const { return checking_.Get(); }

    void Awake() override;
    void Start() override { UpdateQueuePositions(); }
    void OnDestroy() override;

private:
    Ref<PathFollower> checking_;
};
