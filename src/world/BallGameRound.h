#pragma once
// One round of the ball game: a walker on the arena's start pad gets the PLAY button; playing
// hides the walker, puts the ball on its mark with its camera and controls, wakes the arena's
// chasers and runs the round's objectives (survive, and ideally never get hit). When the time
// is up the result shows for a moment and the walker is back where they stood.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class BallController;
class EnemyNavmeshBase;
class LevelController;
class Text;

class BallGameRound : public Behaviour {
    TT_COMPONENT(BallGameRound)
    void ListFields(FieldTable& t) override;

    Ref<BallController> ball;
    Ref<Transform> ballStart;
    Ref<GameObject> ballCamera, ballCanvas, startButton, resultPanel, objectiveHud;
    Ref<Text> resultText;
    Ref<LevelController> objectives;
    std::vector<Ref<EnemyNavmeshBase>> enemies;
    std::vector<Vector3> enemySpawns;  // where each enemy waits for the next round
    float roundSeconds = 45;
    float resultSeconds = 3;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void StartRound();
    void LeaveRound();  // back to walking at once

    bool playing() const { return playing_; }

private:
    void EndRound();
    void BackToWalking();
    void SetWalking(bool on);
    int Hits() const;

    bool playing_ = false;
    float elapsed_ = 0;
    int hitsAtStart_ = 0;
};
