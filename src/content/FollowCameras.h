#pragma once
// The vehicle follow cameras of the gameplay scenes: the tank's rig, the bike's, the mounts they
// can sit in and the scene's roadside and cinematic cameras.
class GameObject;
class Transform;

// The tank's follow camera rig ("TankCamera"), off until the player drives; a drag on the tank
// controls' aim region orbits it.
GameObject* BuildTankFollowCamera(GameObject* tank, GameObject* tankCanvas);
// The bike's follow camera rig ("BikeFollowCamera") under the bike's chase camera, so it comes
// and goes with it; V swaps between it and the chase rigs.
GameObject* BuildBikeFollowCamera(GameObject* bike, GameObject* bikeChaseCamera, GameObject* bikeCanvas);
// Hood and wheel mounts on a vehicle, in its own axes.
void AddCameraMounts(GameObject* vehicle, float hoodHeight, float hoodAhead, float wheelSide, float wheelHeight);
// One roadside and one cinematic camera for the follow cameras to cut to.
void BuildSceneFollowViews(Transform* parent);
