#pragma once
// The advert facade: every advert the game asks for goes through here.
#include "platform/core/Component.h"

class AdsController : public Behaviour {
    TT_COMPONENT(AdsController)
    static inline Ref<AdsController> Instance;

    // Advert and remote-configuration chatter goes to the log only while this is on.
    bool DebugMode = false;

    void Awake() override;
    void DescribeFields(Fields& out) const override;
};
