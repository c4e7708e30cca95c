#pragma once
// Who a pedestrian is: its category (which voice lines it says, which ragdoll it becomes) and
// the armed version of it that takes over when it turns hostile.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shared/GameTypes.h"

class Animator;
class AudioClip;
class AudioSource;

class PassengerType : public Behaviour {
    TT_COMPONENT(PassengerType)
    void ListFields(FieldTable& t) override;

    PassengerCategories passengerCategorie = PassengerCategories::Male;
    int state = 0;
    Ref<GameObject> attackerObject;
    Ref<Animator> passengerAnimator;
    Ref<AudioSource> footStepAudio, voiceOverSFX;
    using Clips = std::vector<std::shared_ptr<AudioClip>>;
    Clips maleEnteringClips, femaleEnteringClips, childrenEnteringClips;
    Clips maleLeavingClips, femaleLeavingClips, childrenLeavingClips;
    bool entering = false, leaving = false;
    Ref<GameObject> outline;

    void OnEnable() override;
    void PlayWalkAnimationForEnteringInBus(bool status);
    void PlayWalkAnimationForExitFromBus(bool status);
    void PlayWelcomeInBusSound(int index);

private:
    void Say(bool enteringLine);
};
