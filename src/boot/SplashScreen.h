#pragma once
// Fills its bars, then loads the scene named on it in the background.
#include <string>

#include "boot/LoadingBars.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTable.h"

class SplashScreen : public Behaviour {
    TT_COMPONENT(SplashScreen)
    void ListFields(FieldTable& t) override;
    LoadingBars bars;
    std::string sceneName;
    float initialDelay = 0.5f;

    void OnEnable() override;
};

// The bar of a loading panel: fills and stays until something else moves on.
class LoadingBarFiller : public Behaviour {
    TT_COMPONENT(LoadingBarFiller)
    void ListFields(FieldTable& t) override {
        Behaviour::ListFields(t);
        t.Copied(bars);
        t.Copied(initialDelay);
    }
    LoadingBars bars;
    float initialDelay = 3;

    void OnEnable() override { bars.Fill(initialDelay, Ref<Object>(this), nullptr); }
};
