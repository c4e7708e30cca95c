/*
 * Runs a timed round as a small state machine around playing_: StartRound sets it, Update adds up
 * elapsed_ until roundSeconds, and EndRound or LeaveRound clears it. Both endings meet in
 * BackToWalking, which EndRound delays by resultSeconds and LeaveRound calls at once. The enemies
 * keep running hit totals, so the score is the difference between Hits() at the end and
 * hitsAtStart_. The trigger callbacks decide only when the start button shows.
 */
#include "world/BallGameRound.h"

#include <nlohmann/json.hpp>

#include "gameplay/GameManager.h"
#include "gameplay/LevelController.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "world/BallController.h"
#include "world/EnemyAggressiveNavMesh.h"

namespace {
void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// A collider with a rigidbody is judged by the body's object, so a child collider with another tag
// still counts as the walker.
bool IsWalker(Collider& other) {
    GameObject* who = other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : other.gameObject();
    return who->tag == "HumanPlayer";
}
}  // namespace

void BallGameRound::Start() {
    if (!ball) Debug::LogWarning("BallGameRound on " + gameObject()->name + " has no ball: the round cannot start");
    Show(startButton, false);
    Show(resultPanel, false);
}

void BallGameRound::OnTriggerEnter(Collider& other) {
    if (!playing_ && IsWalker(other)) Show(startButton, true);
}

void BallGameRound::OnTriggerExit(Collider& other) {
    if (IsWalker(other)) Show(startButton, false);
}

// Empty enemy slots are skipped, so a round without enemies scores 0.
int BallGameRound::Hits() const {
    int hits = 0;
    for (const auto& e : enemies)
        if (e) hits += e->hits();
    return hits;
}

// Without a GameManager this does nothing, and the round goes on with the walker left as it was.
void BallGameRound::SetWalking(bool on) {
    GameManager* gm = GameManager::Instance.Get();
    if (!gm) return;
    Show(gm->invPlayerContorller, on);
    Show(gm->invUICanvas, on);
}

void BallGameRound::StartRound() {
    if (playing_ || !ball || !ballStart) return;
    playing_ = true;
    elapsed_ = 0;
    Show(startButton, false);
    Show(resultPanel, false);
    SetWalking(false);
    GameObject* b = ball->gameObject();
    b->transform()->SetPositionAndRotation(ballStart->position(), ballStart->rotation());
    if (auto* body = b->GetComponent<Rigidbody>()) body->SetVelocity(Vector3::zero());
    // The controller's own speed and last position are reset with the transform and body, before
    // the ball is switched on.
    ball->currentSpeed = 0;
    ball->lastPosition = ballStart->position();
    b->SetActive(true);
    Show(ballCamera, true);
    Show(ballCanvas, true);
    for (size_t i = 0; i < enemies.size(); ++i) {
        EnemyNavmeshBase* e = enemies[i].Get();
        if (!e) continue;
        // A flag left on would let an enemy between its two ranges, say 15 away with ranges 12 and
        // 18, chase at once instead of waiting for the ball to come near.
        if (auto* chaser = dynamic_cast<EnemyAggressiveNavMesh*>(e)) chaser->isChasing = false;
        // Enemies and spawns pair by index: with three enemies and two spawns, enemies[2] is not
        // moved.
        if (i < enemySpawns.size() && e->agent) e->agent->Warp(enemySpawns[i]);
    }
    // The totals are not reset between rounds: 5 now and 7 at the end make 2 hits for this round.
    hitsAtStart_ = Hits();
    Show(objectiveHud, true);
    if (objectives) {
        objectives->gameObject()->SetActive(true);
        objectives->LoadLevel(objectives->currentLevel);
    }
    Debug::Log("Ball game started");
}

void BallGameRound::Update() {
    if (!playing_) return;
    elapsed_ += Time::deltaTime;
    if (elapsed_ >= roundSeconds) EndRound();
}

void BallGameRound::EndRound() {
    playing_ = false;
    const int hits = Hits() - hitsAtStart_;
    const std::string result = hits == 0 ? "NOT A SCRATCH!" : "SURVIVED, HIT " + std::to_string(hits) + "x";
    Debug::Log("Ball game over: " + std::to_string(hits) + " hits");
    if (resultText) resultText->text = result;
    Show(resultPanel, true);
    // The ball stops under the result; the chasers lose it once it is gone.
    ball->currentSpeed = 0;
    // Only the controller is disabled, so the ball's object stays active during the result;
    // BackToWalking enables it again for the next round.
    ball->SetEnabled(false);
    Invoke("BackToWalking", resultSeconds, [this] { BackToWalking(); });
}

void BallGameRound::LeaveRound() {
    // After EndRound there is nothing to leave: the delayed BackToWalking already brings the
    // walker back.
    if (!playing_) return;
    playing_ = false;
    Debug::Log("Ball game left");
    BackToWalking();
}

void BallGameRound::BackToWalking() {
    // The name must match the one EndRound gives to Invoke, or a pending call would survive.
    CancelInvoke("BackToWalking");
    Show(resultPanel, false);
    if (ball) {
        ball->SetEnabled(true);
        ball->gameObject()->SetActive(false);
    }
    Show(ballCamera, false);
    Show(ballCanvas, false);
    Show(objectiveHud, false);
    if (objectives) objectives->gameObject()->SetActive(false);
    SetWalking(true);
    // The walker is back on the pad they left from: another round is one press away.
    Show(startButton, true);
}

void BallGameRound::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("playing", playing_);
    t.Show("elapsed", elapsed_);
    t.Copied(ball);
    t.Copied(ballStart);
    t.Copied(ballCamera);
    t.Copied(ballCanvas);
    t.Copied(startButton);
    t.Copied(resultPanel);
    t.Copied(objectiveHud);
    t.Copied(resultText);
    t.Copied(objectives);
    t.Copied(enemies);
    t.Copied(enemySpawns);
    t.Copied(roundSeconds);
    t.Copied(resultSeconds);
}
