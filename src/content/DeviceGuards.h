#pragma once
// The guards that adapt a scene to the device: the no-internet cover, the memory tier that
// sheds decoration (and shadows on the weakest phones), and the play-time reports.
#include <vector>

class GameObject;
class Light;
class RamBasedConfigurator;

// The no-internet cover over the whole screen; every scene with play in it has one.
void BuildNoInternetGuard();

// The memory tier of a gameplay scene: Low drops all the decoration and the sun's shadows,
// Mid half of the decoration; and the play-time reporter. Others bind to the tier's events.
RamBasedConfigurator* BuildGameplayGuards(const std::vector<GameObject*>& decor, Light* sun);

// An open-world tip a moment after the start, gone again after a few seconds.
void BuildOpenWorldHint();
