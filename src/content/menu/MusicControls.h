#pragma once
// The music player's row on the settings panel: previous, track name, next, shuffle, stop.
class Transform;

void BuildMusicControls(Transform* settings);
