#pragma once
// The swimming add-on's state: the character swims while its body is in a water volume (a
// trigger tagged "Water") deeper than wadeDepth at the character's position. It tells the
// controller on the same object, which then floats at the surface.
#include <vector>

#include "platform/character/ISwimmingState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Collider;
class ThirdPersonController;

class SwimmingState : public Behaviour, public ISwimmingState {
    TT_COMPONENT(SwimmingState)
    void ListFields(FieldTable& t) override;
    SwimmingState() = default;

    float wadeDepth = 0.9f;  // shallower water is walked through

    void Awake() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    bool IsSwimming() const override { return swimming_; }
    float waterSurface() const { return surface_; }

private:
    std::vector<Ref<Collider>> volumes_;
    ThirdPersonController* controller_ = nullptr;
    bool swimming_ = false;
    float surface_ = 0;
};
