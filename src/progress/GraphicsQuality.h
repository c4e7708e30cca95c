#pragma once
// The graphics level the player chose in the settings, kept in the preference store.
#include "platform/render/QualitySettings.h"

// The stored level; High (the full picture) when none is stored or the value is not a level.
QualityLevel StoredGraphicsQuality();

// Applies the level at once and stores it for the next launch.
void ChooseGraphicsQuality(QualityLevel level);
