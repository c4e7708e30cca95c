#pragma once
// The level registry of a level-mode scene and the content of each level: the
// opening and closing cutscenes, the start points and how a level ends.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"

class LevelManager : public Behaviour {
    TT_COMPONENT(LevelManager)
    void ListFields(FieldTable& t) override;
    Ref<Transform> invPlayerPos, carPlayerPos;
    bool needHumanInThisLevel = true;
    bool needCarInThisLevel = true;
    bool isCutscenePlaying = false;

    bool haveCutsceneLevel = true;
    Ref<GameObject> cutsceneParent;
    float timerForThisCutscene = 0;
    bool have2ndCutsceneLevel = true;
    Ref<GameObject> secondCutsceneParent;
    float timerForSecondCutscene = 0;

    Ref<GameObject> helperArrows, levelCompleteTriggerPoint;
    bool isShootingInLvl = false;
    int haveToKillEnemies = 0;
    bool isRifleInLevel = false;
    Ref<GameObject> rifleObject, policeCars, gateInLevel5;
    EventList<> onCutSceneComplete;

    void Start() override;

    void OnSkipCutsceneButtonClicked();
    void GoWithoutCutscene();
    void CallForPropsAndPositionsEnable();
    void ShowCutsceneAfterLevel();
    void CheckKillsOnDead();
    void AllKilled();
    void LoadHumanCharacter();
    void LoadPlayerCar();

    int totalkilledEnemies() const { return totalkilledEnemies_; }
    GameObject* invPlayer() const { return invPlayer_.Get(); }
    GameObject* carPlayer() const { return carPlayer_.Get(); }

private:
    Routine OpeningCutscene();
    Routine ClosingRoutine();
    void ShowRifleVariant();

    Ref<GameObject> invPlayer_, carPlayer_;
    int totalkilledEnemies_ = 0;
};

class LevelsObjectsManager : public Behaviour {
    TT_COMPONENT(LevelsObjectsManager)
    void ListFields(FieldTable& t) override;
    static inline Ref<LevelsObjectsManager> Instance;

    bool isDebug = false;
    int levelToPlayInDebugMode = 0;
    std::vector<Ref<LevelManager>> gameLevels;
    Ref<LevelManager> currentLevelManager;

    void Awake() override;
    void Start() override;
    void ControlCutSceneViaRemote();
    // "SelectedLevel" when it names one of levelCount levels; otherwise logs, stores 0 and
    // gives 0 (-1 when there are no levels at all).
    static int CheckSelectedLevel(int levelCount);
};

// Ends the level when a player object enters it, once.
class LevelCompleteTrigger : public Behaviour {
    TT_COMPONENT(LevelCompleteTrigger)
    void OnTriggerEnter(Collider& other) override;
    bool isDone() const { return isDone_; }

private:
    bool isDone_ = false;
};
