#pragma once
// Switches a decorative object off for good once it is far from the player and no camera
// sees it.
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"

class Renderer;

class HideItemWhichIsNotRendering : public Behaviour {
    TT_COMPONENT(HideItemWhichIsNotRendering)
    void ListFields(FieldTable& t) override;
    Ref<Renderer> myMesh;

    void OnEnable() override { routine_ = StartCoroutine(Watch()); }
    void OnDisable() override;

    static constexpr float kFarEnough = 90;

private:
    Routine Watch();
    CoroutineHandle routine_;
};
