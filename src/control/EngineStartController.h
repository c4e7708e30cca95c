#pragma once
// The car canvas's engine buttons: with the engine off only "start engine" shows; once it runs
// the driving buttons and "kill engine" show instead.
#include "platform/core/Component.h"

class CarDashboard;

class EngineStartController : public Behaviour {
    TT_COMPONENT(EngineStartController)
    void ListFields(FieldTable& t) override;
    static inline Ref<EngineStartController> Instance;

    Ref<CarDashboard> carDashboardDisplay;
    Ref<GameObject> startEngine, killEngine;

    void CallForButtonsOff();
    void CallForButtonsOn();
    // The buttons' own actions: start or stop the driven car's engine and swap the buttons.
    void StartCarEngine();
    void KillCarEngine();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    bool buttonsOn_ = false;
};
