/*
 * Runs a wheel through a timed spin and reports the prize. StartNewRun picks a duration, turns the
 * object step by step and hands over to Finish, which reads the final angle, looks it up with
 * RewardAt and tells the callbacks. With no object or no matching range, no callback is called.
 */
#include "menus/SpinWheel.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/storage/TextFormat.h"

int SpinWheel::AddCallback(std::function<void(int)> callback) {
    callbacks_.emplace_back(nextCallback_, std::move(callback));
    return nextCallback_++;
}

void SpinWheel::RemoveCallback(int id) {
    std::erase_if(callbacks_, [id](const auto& c) { return c.first == id; });
}

void SpinWheel::setSlowingTime(float time) {
    if (time < maxTime - minTime) timeToSlow = time;
}

void SpinWheel::setMaxTime(float mTime) {
    if (mTime >= minTime) maxTime = mTime;
}

void SpinWheel::setMinTime(float mTime) {
    if (mTime <= maxTime) minTime = mTime;
}

void SpinWheel::setOffset() {
    if (offSet != 0) offSet = std::floor(360.0f / numberOfRewards / 2);
}

int SpinWheel::RewardAt(float angle) const {
    for (const RewardRange& r : rewardRanges)
        if (r.IsInRange(angle)) return r.rewardId;
    return 0;
}

Routine SpinWheel::StartNewRun() {
    running_ = true;
    const float total = Random::Range(minTime, maxTime);
    float remaining = total, passed = 0;
    while (true) {
        // Fixed amounts per step, whatever the frame time, so every run has the same shape.
        remaining -= 0.01f;
        passed += 0.01f;
        // With total 3 and timeToSlow 1 the factor climbs from 0.005 to about 1 as passed nears 2,
        // then falls back to 0 as remaining runs out.
        const float factor = remaining <= timeToSlow ? remaining / timeToSlow : passed / (total - timeToSlow);
        // Clamped because the last step can leave remaining just below 0, which would turn the
        // wheel backwards.
        if (go) go->transform()->Rotate({0, 0, 1}, speed * std::max(0.0f, factor));
        if (remaining <= 0) break;
        co_await WaitForSeconds{0.01f};
    }
    Finish();
}

void SpinWheel::Finish() {
    running_ = false;
    if (!go) return;
    float angle = std::fmod(go->transform()->localEulerAngles().z, 360.0f);
    // fmod keeps the sign, so -30 becomes 330.
    if (angle < 0) angle += 360;
    const int reward = RewardAt(angle);
    if (reward == 0) {
        Debug::LogWarning("No reward range matched angle: " + FormatFloat(angle));
        return;
    }
    Debug::Log("Reward No. " + std::to_string(reward));
    // A copy, so a callback may add or remove callbacks during the loop.
    const auto snapshot = callbacks_;
    for (const auto& [id, callback] : snapshot) callback(reward);
}
