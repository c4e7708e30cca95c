#pragma once
// A drag anywhere on a shop panel off its buttons turns the menu camera round the stand.
class CameraOrbitControl;
class GameObject;

void AddStandLookRegion(GameObject* panel, CameraOrbitControl* orbit);
