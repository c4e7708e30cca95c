#pragma once
// The bike's two ways of watching the ride: its chase rigs, or the follow camera with its hood,
// wheel, roadside and cinematic views. V swaps them; each ride starts on the chase rigs.
#include <nlohmann/json.hpp>

#include "cameras/BCC_Camera.h"
#include "cameras/CameraController.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

class BikeViewSwitch : public Behaviour {
    TT_COMPONENT(BikeViewSwitch)
    Ref<BCC_Camera> follow;
    Ref<Torvane::CameraController> chase;
    KeyCode switchKey = KeyCode::V;

    void OnEnable() override { Show(false); }
    void OnDisable() override { Show(false); }
    void Update() override {
        if (Input::GetKeyDown(switchKey) && follow) Show(!follow->isRendering);
    }
    void Show(bool followView) {
        if (follow) follow->ToggleCamera(followView);
        if (!chase) return;
        for (auto& rig : chase->cameras)
            if (auto* lens = rig ? rig->GetComponent<Camera>() : nullptr) lens->SetEnabled(!followView);
    }
    void ListFields(FieldTable& t) override {
        Behaviour::ListFields(t);
        t.Show("followView", [this] { return follow && follow->isRendering; });
        t.Copied(follow);
        t.Copied(chase);
        t.Copied(switchKey);
    }
};
