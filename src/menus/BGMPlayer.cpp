/*
 * Drives the shared AudioController from the menu's buttons and keeps a track number of its own
 * for stepping. OnEnable finds that number by looking at what the music source holds, and Step
 * moves it, wrapping at both ends. Without a controller the buttons play nothing.
 */
#include "menus/BGMPlayer.h"

#include <nlohmann/json.hpp>

#include "menus/AudioController.h"
#include "platform/core/FieldTable.h"

// Shows the track that is playing, whoever started it.
void BGMPlayer::OnEnable() {
    const AudioController* audio = AudioController::Instance.Get();
    if (!audio || !audio->musicSource) return;
    for (size_t i = 0; i < audio->bgmClips.size(); ++i) {
        // Tracks are matched by clip pointer, not by name; if a clip is listed twice, the later
        // entry wins, as the loop runs on.
        if (audio->bgmClips[i].clip != audio->musicSource->clip) continue;
        currentBGMIndex = static_cast<int>(i);
        if (musicTextBar) musicTextBar->text = audio->bgmClips[i].clipName;
    }
}

void BGMPlayer::NextBGM() { Step(1); }
void BGMPlayer::PreviousBGM() { Step(-1); }

void BGMPlayer::Step(int by) {
    AudioController* audio = AudioController::Instance.Get();
    if (!audio) return;
    audio->PlayUIClick();
    const int count = static_cast<int>(audio->bgmClips.size());
    // An empty list must stop here, since the remainder by zero below is undefined.
    if (count == 0) return;
    // The remainder of a negative number is negative in C++, hence the added count: with 4 tracks,
    // stepping back from 0 gives -1, then 3.
    PlayBGM(((currentBGMIndex + by) % count + count) % count);
}

void BGMPlayer::PlayBGM(int index) {
    currentBGMIndex = index;
    if (!AudioController::Instance) return;
    AudioController::Instance->PlayMusic(index);
    if (musicTextBar) musicTextBar->text = AudioController::Instance->GetCurrentAudioName(index);
}

void BGMPlayer::PlayRandomBGM() {
    if (AudioController::Instance) AudioController::Instance->PlayRandomMusic();
}

void BGMPlayer::StopBGMNOW() {
    if (AudioController::Instance) AudioController::Instance->StopBGM();
}

void BGMPlayer::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("currentBGMIndex", currentBGMIndex);
    t.Copied(musicTextBar);
}
