#pragma once
// A static stand-in car that gives way to the real one: the real car appears exactly where
// the stand-in stood and the stand-in goes.
#include "platform/core/Component.h"

class FakeCarSpawner : public Behaviour {
    TT_COMPONENT(FakeCarSpawner)
    void ListFields(FieldTable& t) override;

    Ref<GameObject> carAgainstThisModel;

    void SetCarPositionAgainstFakeCar();
};
