#pragma once
// A drag anywhere on a shop panel off its buttons turns the menu camera round the stand, or
// turns the item on the stand itself.
class CameraOrbitControl;
class GameObject;
class TouchRegionInput;

void AddStandLookRegion(GameObject* panel, CameraOrbitControl* orbit);
// The panel's drag region for the preview on its stand to read.
TouchRegionInput* AddStandDragRegion(GameObject* panel);
