/*
 * Polls the active character's health and turns changes into a bar fill and a fading tint.
 * lastHealth_ carries the previous reading between frames; its initial -1 makes the first reading
 * fill the bar without a flash.
 */
#include "gameplay/PlayerHealthBar.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "gameplay/HumanSpawner.h"
#include "platform/character/CharacterHealth.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void PlayerHealthBar::Update() {
    const CharacterHealth* health = nullptr;
    if (HumanSpawner::Instance && HumanSpawner::Instance->activePlayer)
        health = HumanSpawner::Instance->activePlayer->GetComponent<CharacterHealth>();
    if (!health) return;
    const int now = health->currentHealth();
    if (lastHealth_ >= 0 && now < lastHealth_) flashLeft_ = flashSeconds;
    // 60 of 100 gives 0.6. The cast avoids integer division, and the lower bound of 1 avoids
    // dividing by a maxHealth of 0.
    if (now != lastHealth_ && fill) fill->SetFillAmount(static_cast<float>(now) / std::max(1, health->maxHealth));
    lastHealth_ = now;
    if (Image* flash = hitFlash.Get()) {
        flashLeft_ = std::max(0.0f, flashLeft_ - Time::deltaTime);
        flash->SetEnabled(flashLeft_ > 0);
        Color c = flash->color;
        // Fades evenly from 0.35: with flashSeconds at 0.25 and 0.1 left, alpha is 0.14.
        c.a = 0.35f * flashLeft_ / std::max(0.01f, flashSeconds);
        flash->color = c;
    }
}

void PlayerHealthBar::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("health", lastHealth_);
    t.Copied(fill);
    t.Copied(hitFlash);
    t.Copied(flashSeconds);
}
