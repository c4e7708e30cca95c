#pragma once
// What a gameplay scene's bike carries beyond riding: skidmark and tyre smoke templates, a
// rider model per character, the crash ragdolls, and the restore and reset buttons on its HUD.
class BikeEnterExit;
class Transform;

namespace Torvane {
struct BikeBuildOptions;
class TorvaneBikeController;
}  // namespace Torvane

// Before the bike is built: its skidmark and tyre smoke templates.
void AddBikeEffects(Torvane::BikeBuildOptions& options);
// The five rider models on the bike (hidden until the player mounts), each with the ragdoll
// the crash throws off, and the crash itself on the bike.
void AddBikeRiders(BikeEnterExit& enterExit, Torvane::TorvaneBikeController& bike);
// The restore and reset buttons on the bike's controls canvas, and the scene's bike switcher.
void AddBikeRescue(Torvane::TorvaneBikeController& bike, Transform* bikeCanvas);
