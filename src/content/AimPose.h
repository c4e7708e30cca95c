#pragma once
// The walking character's aim pose: while FIRE is held the upper body turns towards where the
// camera looks, easing in and out.
struct CharacterRig;

void AddAimPose(const CharacterRig& rig);
