#pragma once
// The banner that tells the player progress cannot be saved, on the kept plug-in canvas.
class Transform;
void AddSaveProblemNotice(Transform* canvas);
