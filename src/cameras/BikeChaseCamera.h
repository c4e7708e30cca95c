#pragma once
// Builds the chase camera of a bike: a CameraController at the scene root with two rigs
// (a high chase view and a low one), each a Camera with a VirtualCamera and its noise.
namespace Torvane {

class CameraController;
class TorvaneBikeController;

class BikeChaseCamera {
public:
    // Links the bike's cameraController reference to the new controller.
    static CameraController* Build(TorvaneBikeController* bike);
};

}  // namespace Torvane
