#pragma once
// A gate that opens while a player (on foot or driving) stands in its trigger, through the
// animator on its own object ("GateOpen" / "GateClose" booleans).
#include "platform/core/Component.h"

class GateOpenClose : public Behaviour {
    TT_COMPONENT(GateOpenClose)
    void Start() override;
    void OnTriggerEnter(Collider& other) override { Open(other); }
    void OnTriggerStay(Collider& other) override { Open(other); }
    void OnTriggerExit(Collider& other) override;

private:
    void Open(Collider& other);
    void Set(bool open);
};
