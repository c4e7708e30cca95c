#pragma once
// A humanoid of jointed primitives on the HumanoidBuilder skeleton, with an animator playing
// the procedural locomotion (the controller feeds it "Speed" and "Grounded").
#include "platform/anim/HumanoidBuilder.h"
#include "platform/math/Color.h"

class Animator;

struct CharacterLook {
    Color skin{0.87f, 0.7f, 0.56f, 1};
    Color shirt{0.85f, 0.3f, 0.25f, 1};
    Color trousers{0.2f, 0.24f, 0.35f, 1};
    Color shoes{0.12f, 0.12f, 0.12f, 1};
    Color hair{0.2f, 0.14f, 0.1f, 1};
};

class CharacterBody {
public:
    // Builds the skeleton and its visuals under `root` and returns the animator on root
    // (null when the skeleton could not be built).
    static Animator* Build(GameObject* root, const HumanoidBuild& build = {}, const CharacterLook& look = {});
};
