#pragma once
// A number label that counts up or down to its new value instead of jumping (coin balances).
#include "platform/core/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

class ScoreCounter : public Behaviour {
    TT_COMPONENT(ScoreCounter)
    void ListFields(FieldTable& t) override;
    ScoreCounter() = default;

    Ref<Text> text;       // optional
    Ref<Text> scoreText;  // optional, the rich-text twin
    float animationDuration = 0.5f;

    void IncrementScore(int amount);
    void SetScore(int score);
    void AnimateScore(int score);
    void UpdateScoreText();
    void ShowSaveDataCoins();
    // Straight to the value, no counting (a label's first value).
    void ShowScore(int score);

    int currentScore() const { return currentScore_; }
    // Where the running count is heading (the shown value once it has stopped).
    int targetScore() const { return targetScore_; }

private:
    int currentScore_ = 0;
    int targetScore_ = 0;
    TweenHandle tween_;
};
