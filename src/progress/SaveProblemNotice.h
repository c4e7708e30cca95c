#pragma once
// Tells the player, once a run, that progress is not being kept: the data folder is
// read-only, full or gone. The game plays on and keeps trying to save.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class SaveProblemNotice : public Behaviour {
    TT_COMPONENT(SaveProblemNotice)
    void ListFields(FieldTable& t) override;
public:
    Ref<GameObject> banner;  // hidden until the first failed save
    float showSeconds = 8;   // unscaled, so a paused game still hides it

    void Update() override;

private:
    bool shown_ = false;
    double hideAt_ = 0;
};
