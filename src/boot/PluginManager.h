#pragma once
// Holds "Canvas_Plugin", the canvas advert and plug-in overlays draw on, for the whole run.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class PluginManager : public Behaviour {
    TT_COMPONENT(PluginManager)
    void Awake() override {
        DontDestroyOnLoad(gameObject());
        if (Transform* canvas = transform()->Find("Canvas_Plugin")) canvas->SetAsLastSibling();
    }
};
