#pragma once
// The ears of the scene. The volume and pause switch are global. While the scene has listeners
// but none of them is active and enabled, nothing is heard (the game disables its listeners on
// pause); a scene without any listener is still heard, so a forgotten listener never silences
// the whole game.
#include "platform/core/Component.h"

class AudioListener : public Component {
    TT_COMPONENT(AudioListener)
  public:
    AudioListener() = default;
    ~AudioListener() override;

    // Master gain 0..1 on everything heard.
    static inline float volume = 1;
    // Freezes every source (their time stops) and silences the output.
    static inline bool pause = false;

    // Whether the output is heard under the rule above.
    static bool Hears();
    // The gain on everything: the clamped volume, or 0 while paused or not heard.
    static float OutputGain();

    void Awake() override;
    void OnDestroy() override;
};
