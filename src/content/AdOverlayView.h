#pragma once
// Draws what the simulated ad networks have on screen: banners at their place and
// size, and the full-screen advert with its countdown and close button. Lives on
// the kept plug-in canvas, so adverts show in every scene.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class AdOverlayView : public Behaviour {
    TT_COMPONENT(AdOverlayView)
    static constexpr int kBannerSlots = 4;

    void Awake() override;
    void LateUpdate() override;

private:
    struct BannerSlot {
        Ref<Image> box;
        Ref<Text> label;
    };
    std::vector<BannerSlot> banners_;
    Ref<GameObject> fullScreen_;
    Ref<Text> title_, caption_, countdown_;
    Ref<Button> close_;
};
