#pragma once
// The bike's on-screen controls: six hold buttons (steer left and right bottom-left; throttle,
// brake, hand brake and wheelie bottom-right) wired into the bike's input slots, and the
// gamepad bindings for the same six controls.
class Transform;

namespace Torvane {

class TorvaneBikeController;

class BikeControls {
public:
    // Buttons go under `canvas` (a canvas or any UI object spanning the screen).
    static void Build(Transform* canvas, TorvaneBikeController* bike);
    // Pad controls holding the bike's keys: triggers throttle and brake, left stick or d-pad
    // steering, B hand brake, X wheelie. Call when the bike control set becomes active.
    static void BindGamepad(const TorvaneBikeController& bike);
};

}  // namespace Torvane
