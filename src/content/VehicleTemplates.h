#pragma once
// The drivable vehicles of the gameplay scenes: the five catalogue cars and the tank. Each
// comes parked (controller off, body kinematic) with its enter trigger ("EnterPoint", on the
// driver's side), its exit point ("ExitPoint"), a driver seat ("DriverSeat") for the driver
// models, and its head and brake lights. Place the returned root where the level wants it.
#include <string>

#include "content/Characters.h"
#include "platform/math/Vector3.h"

struct CarInfo;
class GameObject;
class Transform;

inline constexpr int kDrivableCarCount = 5;


// The car's name in the vehicle catalogue for an index 0..4 (empty outside).
std::string DrivableCarName(int indexInGamePlay);

// The looks of car `indexInGamePlay` (0..4, clamped) under one "Model" object: body, cabin with
// glass, bumpers and lamp glass, its sill at about the wheel centres. Traffic wears them too.
GameObject* BuildCarModel(int indexInGamePlay, Transform* parent);
// The look of car `indexInGamePlay` (clamped) as play builds it, model and tyres, with no physics
// or controls, its tyres standing on the origin of `name`: the showroom's car.
GameObject* BuildCarFigure(int indexInGamePlay, Transform* parent, const std::string& name);
// Width, height (body and cabin) and length of car `indexInGamePlay` (clamped), and its wheel radius.
Vector3 DrivableCarSize(int indexInGamePlay);
float DrivableCarWheelRadius(int indexInGamePlay);

// Sets the shop's four bars (0..100) of a catalogue car that is one of the drivable cars from
// the tuning of the car play builds in its slot (see BarsOf). Other entries keep their own.
void ShowTuningInBars(CarInfo& info);

// Car `indexInGamePlay` (0..4; anything else is logged and builds car 0). `listIndex` is its
// slot in the level's vehicle list (the enter trigger reports it); negative: the car index.
GameObject* BuildDrivableCar(int indexInGamePlay, int listIndex = -1, Transform* parent = nullptr);

// The tank with its turret, rocket launcher, explosion sound and a driver in the hatch.
GameObject* BuildDrivableTank(int listIndex, Transform* parent = nullptr);

// One driver model per character at `seat`, listed in the vehicle's DriverInCar (added if
// missing).
void SeatDrivers(GameObject* vehicle, Transform* seat, FigurePose pose);

class GameManager;

// The car's on-screen controls under `canvas`: steer, throttle, brake and hand brake (reporting
// into the same axes and keys as the keyboard), horn, headlights and the engine buttons.
void BuildCarControls(Transform* canvas, GameManager* gm);

// The tank's on-screen controls under `canvas`: drive buttons or a steering stick (swapped by
// the control-style button), turret aim by drag on the right, the fire button and `tank`'s
// speed readout.
void BuildTankControls(Transform* canvas, GameManager* gm, GameObject* tank);
