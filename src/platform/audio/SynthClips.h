#pragma once
// The game's sounds, made in code (there are no sound files). Each function synthesises its clip
// afresh and always gives the same samples; Get hands out the shared copy from a library built
// once, on first use. The engine, skid and music clips loop without a seam; the engine loop is
// meant to be played with its source's pitch following the engine speed.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

class SynthClips {
  public:
    static std::shared_ptr<AudioClip> ButtonClick();
    static std::shared_ptr<AudioClip> BackClick();
    static std::shared_ptr<AudioClip> NextClick();
    static std::shared_ptr<AudioClip> Whoosh();
    static std::shared_ptr<AudioClip> WinJingle();
    static std::shared_ptr<AudioClip> FailJingle();
    static std::shared_ptr<AudioClip> TypingTick();
    static std::shared_ptr<AudioClip> EngineLoop();
    static std::shared_ptr<AudioClip> Skid();
    static std::shared_ptr<AudioClip> Horn();
    static std::shared_ptr<AudioClip> CarDoor();
    static std::shared_ptr<AudioClip> Explosion();
    static std::shared_ptr<AudioClip> MenuMusic();
    static std::shared_ptr<AudioClip> GameplayMusic();
    static std::shared_ptr<AudioClip> CutsceneMusic();

    // By name ("ButtonClick", ..., "CutsceneMusic", as the functions above); null with a
    // warning for an unknown name.
    static std::shared_ptr<AudioClip> Get(std::string_view name);
    static const std::vector<std::string_view>& Names();
    // Whether the clip of that name is meant to loop.
    static bool Loops(std::string_view name);
};
