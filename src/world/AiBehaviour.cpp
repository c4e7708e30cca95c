/*
 * Holds a pedestrian's mode and, on Insane, swaps the pedestrian for a new attacker at the same
 * position and rotation.
 */
#include "world/AiBehaviour.h"

#include <nlohmann/json.hpp>

#include "gameplay/HumanSpawner.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

// Clears the mood so that a reused pedestrian starts calm. The swap in SetAiMode also disables
// this object, so Insane does not stay set on it.
void AiBehaviour::OnDisable() {
    aiMode = AiMode::Normal;
    aiState = AiState::None;
}

void AiBehaviour::SetAiMode(AiMode mode) {
    aiMode = mode;
    if (mode != AiMode::Insane) return;
    Transform* t = transform();
    if (myAttackerObject) {
        GameObject* attacker = Instantiate(myAttackerObject.Get(), t->position(), t->rotation());
        // Kept inactive until it has been turned and the pedestrian is hidden, so the two are not
        // active together.
        attacker->SetActive(false);
        if (HumanSpawner::Instance && HumanSpawner::Instance->activePlayer) {
            Vector3 to = HumanSpawner::Instance->activePlayer->transform()->position() - attacker->transform()->position();
            // Flattened so the attacker stays upright. A player directly above or below leaves no
            // direction, and the copied rotation is kept.
            to.y = 0;
            if (to != Vector3::zero()) attacker->transform()->SetRotation(Quaternion::LookRotation(to));
        }
        gameObject()->SetActive(false);
        attacker->SetActive(true);
    } else {
        gameObject()->SetActive(false);  // no attacker to become: the pedestrian just leaves
    }
}

void AiBehaviour::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("aiMode", [this] { return static_cast<int>(aiMode); });
    t.Show("aiState", [this] { return static_cast<int>(aiState); });
    t.Copied(aiMode);
    t.Copied(aiState);
    t.Copied(animator);
    t.Copied(myAttackerObject);
}
