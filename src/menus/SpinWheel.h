#pragma once
// A wheel of prizes: speeds up, brakes over `timeToSlow`, and maps where it stopped to a reward
// number through a table of angle ranges. A plain object; its run is a routine the owning
// component starts.
#include <functional>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

struct RewardRange {
    int rewardId = 0;
    float minAngle = 0, maxAngle = 0;  // degrees; min > max wraps through 0
    bool IsInRange(float angle) const {
        return minAngle <= maxAngle ? angle >= minAngle && angle < maxAngle : angle >= minAngle || angle < maxAngle;
    }
};

class SpinWheel {
public:
    explicit SpinWheel(int rewards) : degrees(360.0f / rewards), numberOfRewards(rewards) {}

    float degrees;
    int numberOfRewards;
    float maxTime = 4, minTime = 2;
    float timeToSlow = 1;
    float offSet = 0;
    float speed = 20;  // degrees per step at full speed
    Ref<GameObject> go;
    std::vector<RewardRange> rewardRanges;

    void AddRewardRange(int rewardId, float minAngle, float maxAngle) {
        rewardRanges.push_back({rewardId, minAngle, maxAngle});
    }
    // Callbacks are told the reward number; returns the id RemoveCallback takes.
    int AddCallback(std::function<void(int)> callback);
    void RemoveCallback(int id);
    void setWheel(Ref<GameObject> wheel) { go = std::move(wheel); }
    void setVelocity(float vel) { speed = vel; }
    void setSlowingTime(float time);
    void setMaxTime(float mTime);
    void setMinTime(float mTime);
    void setOffset();
    bool hasOffset() const { return offSet != 0; }
    bool isRunning() const { return running_; }

    // The reward number of a final angle, or 0 when no range covers it.
    int RewardAt(float angle) const;
    Routine StartNewRun();

private:
    void Finish();
    std::vector<std::pair<int, std::function<void(int)>>> callbacks_;
    int nextCallback_ = 1;
    bool running_ = false;
};
