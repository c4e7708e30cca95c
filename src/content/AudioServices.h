#pragma once
// The two sound services kept for the whole run: the scene-aware sound manager and the music
// player with its mixer volumes. They share one music source.
class GameManager;
class Transform;

void AddAudioServices();
// The music and effects sliders of a gameplay scene's pause window.
void AddPauseVolumes(GameManager* gm, Transform* window);
