#pragma once
// The game's sounds, made in code (there are no sound files). Each recipe synthesises its clip
// afresh and always gives the same samples; AddGameSounds hands them to the ClipLibrary at start,
// where every part of the game asks for them by name. The engine, skid and music clips loop
// without a seam; the engine loop is meant to be played with its source's pitch following the
// engine speed.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

struct GameSound {
    const char* name;
    std::shared_ptr<AudioClip> (*make)();
    bool loops;
};

// "ButtonClick", "BackClick", "NextClick", "Whoosh", "WinJingle", "FailJingle", "TypingTick",
// "EngineLoop", "Skid", "Horn", "CarDoor", "Explosion", "MenuMusic", "GameplayMusic",
// "CutsceneMusic".
const std::vector<GameSound>& GameSounds();
void AddGameSounds();
