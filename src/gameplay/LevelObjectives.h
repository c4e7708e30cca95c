#pragma once
// What a level asks of the player, as reusable data: collect items, destroy enemies, survive
// for a time, never get hit. A level controller works on copies, so the assets never change.
#include <any>
#include <memory>
#include <string>
#include <vector>

class LevelController;

enum class ObjectiveType { Required = 0, Optional = 1 };

class LevelObjective {
public:
    virtual ~LevelObjective() = default;
    virtual std::unique_ptr<LevelObjective> Clone() const = 0;

    std::string objectiveName;
    ObjectiveType objectiveType = ObjectiveType::Required;
    bool isCompleted = false;

    virtual void Initialize(LevelController& controller) = 0;
    virtual void OnEventTriggered(const std::string& eventName, const std::any& data) = 0;
    virtual bool IsCompleted() const { return isCompleted; }
    virtual std::string GetProgressText() const = 0;
};

// Counts one named event up to a target; done for good once the target is reached.
class CountObjective : public LevelObjective {
public:
    int targetCount = 10;
    int currentCount = 0;

    void Initialize(LevelController& controller) override;
    void OnEventTriggered(const std::string& eventName, const std::any& data) override;
    std::string GetProgressText() const override;

protected:
    CountObjective(const char* eventName, const char* label) : eventName_(eventName), label_(label) {}

private:
    const char* eventName_;
    const char* label_;
};

class CollectCoinObjective : public CountObjective {
public:
    CollectCoinObjective() : CountObjective("ItemCollected", "Collect") {}
    std::unique_ptr<LevelObjective> Clone() const override { return std::make_unique<CollectCoinObjective>(*this); }
};

class DestroyEnemyObjective : public CountObjective {
public:
    DestroyEnemyObjective() : CountObjective("EnemyDestroyed", "Destroy") {}
    std::unique_ptr<LevelObjective> Clone() const override { return std::make_unique<DestroyEnemyObjective>(*this); }
};

class TimeObjective : public LevelObjective {
public:
    float duration = 30;
    float timer = 0;

    std::unique_ptr<LevelObjective> Clone() const override { return std::make_unique<TimeObjective>(*this); }
    void Initialize(LevelController& controller) override;
    void OnEventTriggered(const std::string& eventName, const std::any& data) override;
    std::string GetProgressText() const override;
};

class NoHitObjective : public LevelObjective {
public:
    std::unique_ptr<LevelObjective> Clone() const override { return std::make_unique<NoHitObjective>(*this); }
    void Initialize(LevelController& controller) override;
    void OnEventTriggered(const std::string& eventName, const std::any& data) override;
    std::string GetProgressText() const override;
};

// One level's objective list.
struct LevelsData {
    std::string levelName;
    std::vector<std::shared_ptr<const LevelObjective>> objectives;
};
