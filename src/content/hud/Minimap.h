#pragma once
// The map in the corner of the play screen: a camera high above whatever the player controls,
// turning with it, so the way ahead is always up.
class GameObject;

GameObject* BuildMinimap();
