#pragma once
// The five walking characters and the walking player's on-screen controls.
#include <string>

class GameObject;
class Transform;
class ThirdPersonController;
class ThirdPersonCamera;
class CharacterHealth;
class HitScanGun;
class InputMode;
class Animator;
struct HumanoidBuild;

struct CharacterRig {
    GameObject* model = nullptr;   // tagged "HumanPlayer": body, controller, health, gun, swimming
    GameObject* camera = nullptr;  // its follow camera, a sibling of the model
    ThirdPersonController* controller = nullptr;
    ThirdPersonCamera* followCamera = nullptr;
    CharacterHealth* health = nullptr;
    HitScanGun* gun = nullptr;
};

constexpr int kCharacterCount = 5;

// The body of character `index` (0..4; others are clamped) under root: skeleton, look and
// animator (returned; null when the skeleton could not be built). Riders and ragdolls use it.
Animator* BuildCharacterBody(int index, GameObject* root);
// That character's proportions.
HumanoidBuild CharacterProportions(int index);

// Character `index` (0..4; others are clamped) under parent. Its death fails the level
// through the gameplay manager, when there is one.
CharacterRig BuildCharacter(int index, Transform* parent = nullptr);

struct WalkingControls {
    GameObject* canvas = nullptr;  // stick, look region, jump and fire buttons
    InputMode* inputMode = nullptr;  // on the "InputMode" object; shows the canvas while active
};

WalkingControls BuildWalkingControls(int sortingOrder = 5);

enum class FigurePose { Seated, Standing };

// A look-only copy of character `index` (no controller, camera or gun), named `name`, inactive:
// seated at a wheel with its hips on the parent's origin, or standing with its feet there.
GameObject* BuildCharacterFigure(int index, Transform* parent, FigurePose pose, const std::string& name);
