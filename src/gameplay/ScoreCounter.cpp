/*
 * Counts a label to its new value by tweening currentScore_ and rewriting the texts at every step.
 * Counted changes go through AnimateScore, while ShowScore jumps; both kill the running tween
 * first, so a single writer remains.
 */
#include "gameplay/ScoreCounter.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/tween/Tweens.h"
#include "progress/SaveData.h"

void ScoreCounter::AnimateScore(int score) {
    // Two counts at once would fight over the label; the new one starts from where the old one got to.
    tween_.Kill();
    targetScore_ = score;
    tween_ = Tweens::To([this] { return currentScore_; },
                        [this](int v) {
                            // Stored before the redraw, because UpdateScoreText takes the number
                            // from currentScore_.
                            currentScore_ = v;
                            UpdateScoreText();
                        },
                        score, animationDuration)
                 .SetTarget(Ref<Object>(this));
}

void ScoreCounter::IncrementScore(int amount) { AnimateScore(currentScore_ + amount); }
void ScoreCounter::SetScore(int score) { AnimateScore(score); }

void ScoreCounter::ShowSaveDataCoins() {
    // Without save data the label keeps what it shows.
    if (SaveData::Instance) AnimateScore(SaveData::Instance->coins);
}

void ScoreCounter::ShowScore(int score) {
    tween_.Kill();
    // Both are set, so targetScore() agrees with the label although no count is running.
    currentScore_ = targetScore_ = score;
    UpdateScoreText();
}

void ScoreCounter::UpdateScoreText() {
    const std::string shown = std::to_string(currentScore_);
    if (text) text->text = shown;
    if (scoreText) scoreText->text = shown;
}

void ScoreCounter::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("currentScore", currentScore_);
    t("targetScore", targetScore_);
    t.Copied(text);
    t.Copied(scoreText);
    t.Copied(animationDuration);
}
