#include "gameplay/ScoreCounter.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/tween/Tweens.h"
#include "progress/SaveData.h"

ScoreCounter::ScoreCounter(const ScoreCounter& other)
    : Behaviour(other),
      text(other.text),
      scoreText(other.scoreText),
      animationDuration(other.animationDuration),
      currentScore_(other.currentScore_),
      targetScore_(other.targetScore_) {}

void ScoreCounter::AnimateScore(int score) {
    // Two counts at once would fight over the label; the new one starts from where the old one got to.
    tween_.Kill();
    targetScore_ = score;
    tween_ = Tweens::To([this] { return currentScore_; },
                        [this](int v) {
                            currentScore_ = v;
                            UpdateScoreText();
                        },
                        score, animationDuration)
                 .SetTarget(Ref<Object>(this));
}

void ScoreCounter::IncrementScore(int amount) { AnimateScore(currentScore_ + amount); }
void ScoreCounter::SetScore(int score) { AnimateScore(score); }

void ScoreCounter::ShowSaveDataCoins() {
    if (SaveData::Instance) AnimateScore(SaveData::Instance->coins);
}

void ScoreCounter::ShowScore(int score) {
    tween_.Kill();
    currentScore_ = targetScore_ = score;
    UpdateScoreText();
}

void ScoreCounter::UpdateScoreText() {
    const std::string shown = std::to_string(currentScore_);
    if (text) text->text = shown;
    if (scoreText) scoreText->text = shown;
}

void ScoreCounter::DescribeFields(Fields& out) const {
    Behaviour::DescribeFields(out);
    out["currentScore"] = currentScore_;
    out["targetScore"] = targetScore_;
}
