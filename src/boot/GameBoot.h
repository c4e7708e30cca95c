#pragma once
// The start-up step: creates the saved-progress record and loads its file,
// once, before the first scene is built.
class GameBoot {
public:
    static void Init();
    // Subscribes Init to the engine's before-first-scene notification.
    static void RegisterBeforeFirstScene();
};
