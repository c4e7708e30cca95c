#pragma once
// The on-screen challenge list: one row per challenge with its name, a progress bar and a
// progress text, "Completed!" once done.
#include <memory>

#include "gameplay/ChallengeManager.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class ChallengeUIItem : public Behaviour {
    TT_COMPONENT(ChallengeUIItem)
    void ListFields(FieldTable& t) override;
    Ref<Text> challengeNameText;
    Ref<Image> progressBar;
    Ref<Text> progressValueText;
    std::shared_ptr<Challenge> challenge;

    void Setup(std::shared_ptr<Challenge> shown);
    void Update() override;
};

class ChallengeUIManager : public Behaviour {
    TT_COMPONENT(ChallengeUIManager)
    void ListFields(FieldTable& t) override;
    Ref<ChallengeManager> challengeManager;
    // A dormant row carrying a ChallengeUIItem; copied under contentParent for each challenge.
    Ref<GameObject> rowTemplate;
    Ref<Transform> contentParent;

    void Start() override;
};
