#pragma once
// Plays one clip picked at random from its list each time its object comes on.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

class RandomSoundPlayer : public Behaviour {
    TT_COMPONENT(RandomSoundPlayer)
    void ListFields(FieldTable& t) override;
    Ref<AudioSource> audioSource;
    std::vector<std::shared_ptr<AudioClip>> audioClips;

    void OnEnable() override;
};
