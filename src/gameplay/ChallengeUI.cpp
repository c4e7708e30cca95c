/*
 * Builds one row per challenge from a template and refreshes the rows every frame. The manager's
 * Start copies and names the rows, then Setup ties each row to its challenge; from there the row's
 * own Update polls the progress, so the challenges need not know about the display.
 */
#include "gameplay/ChallengeUI.h"

#include <string>

#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"

void ChallengeUIItem::Setup(std::shared_ptr<Challenge> shown) {
    challenge = std::move(shown);
    if (challengeNameText) challengeNameText->text = challenge ? challenge->challengeName : "";
    if (progressBar) progressBar->SetFillAmount(0);
    if (progressValueText) progressValueText->text.clear();
}

void ChallengeUIItem::Update() {
    if (!challenge) return;
    const bool done = challenge->isCompleted();
    // A completed challenge shows a full bar even when its type keeps the base GetProgress, which
    // returns 0.
    if (progressBar) progressBar->SetFillAmount(done ? 1.0f : challenge->GetProgress());
    if (progressValueText) progressValueText->text = done ? "Completed!" : challenge->GetProgressText();
}

void ChallengeUIManager::Start() {
    if (!challengeManager || !rowTemplate || !contentParent) {
        Debug::LogWarning("ChallengeUIManager: needs a challenge manager, a row template and a content parent");
        return;
    }
    int n = 0;
    for (const auto& challenge : challengeManager->challenges) {
        GameObject* row = Instantiate(rowTemplate.Get(), contentParent.Get());
        // Incrementing first numbers the rows from 1: a template named Row gives Row1, then Row2.
        row->name = rowTemplate->name + std::to_string(++n);
        row->SetActive(true);
        if (auto* item = row->GetComponent<ChallengeUIItem>()) item->Setup(challenge);
    }
}

void ChallengeUIItem::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(challengeNameText);
    t.Copied(progressBar);
    t.Copied(progressValueText);
    t.Copied(challenge);
}

void ChallengeUIManager::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(challengeManager);
    t.Copied(rowTemplate);
    t.Copied(contentParent);
}
