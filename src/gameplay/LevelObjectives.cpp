/*
 * Progress rules for a level's objectives, driven by named events. Initialize resets an objective,
 * OnEventTriggered advances it and GetProgressText renders its current state, so Initialize has to
 * run before the first event that should count.
 */
#include "gameplay/LevelObjectives.h"

#include <cmath>

#include "platform/core/Time.h"

namespace {
// A duration as designers write it: "30", "12.5".
std::string Number(float value) {
    std::string s = std::to_string(value);
    // std::to_string writes six decimals: 12.5 arrives as "12.500000" and leaves as "12.5", while
    // 30 becomes "30." here and loses its point on the next line.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

void CountObjective::Initialize(LevelController&) {
    currentCount = 0;
    isCompleted = false;
}

void CountObjective::OnEventTriggered(const std::string& eventName, const std::any&) {
    if (eventName != eventName_) return;
    ++currentCount;
    if (currentCount >= targetCount) isCompleted = true;
}

std::string CountObjective::GetProgressText() const {
    return std::string(label_) + ": " + std::to_string(currentCount) + "/" + std::to_string(targetCount);
}

void TimeObjective::Initialize(LevelController&) {
    timer = 0;
    isCompleted = false;
}

void TimeObjective::OnEventTriggered(const std::string& eventName, const std::any&) {
    if (eventName != "Update") return;
    // Time moves only with these events, one frame's deltaTime each; sending two per frame would
    // double the speed.
    timer += Time::deltaTime;
    if (timer >= duration) isCompleted = true;
}

std::string TimeObjective::GetProgressText() const {
    return "Survive: " + std::to_string(static_cast<int>(std::floor(timer))) + "s / " + Number(duration) + "s";
}

// Starts out completed and can only lose that: one hit clears it until the next Initialize.
void NoHitObjective::Initialize(LevelController&) { isCompleted = true; }

void NoHitObjective::OnEventTriggered(const std::string& eventName, const std::any&) {
    if (eventName == "PlayerHit") isCompleted = false;
}

std::string NoHitObjective::GetProgressText() const { return isCompleted ? "No Hit: ✔" : "No Hit: ❌"; }
