#pragma once
// Seats a humanoid on a bike: the rider's rig (hips follow a target, the spine bends between
// two, legs and arms reach theirs, the head looks down the road), the rig targets beside it,
// and the animation controller that moves them towards the bike's pose targets.
class Animator;
class GameObject;

namespace Torvane {

class BikerAnimationController;
class TorvaneBikeController;

class BikerRig {
public:
    // `rider` is the rider model's root, its humanoid animator on it or below; the rider goes
    // under the bike's lean pivot. Null (logged) when the bike has no pose targets or the
    // animator no humanoid skeleton.
    static BikerAnimationController* Seat(GameObject* rider, Animator* animator, TorvaneBikeController* bike);
};

}  // namespace Torvane
