#include "menus/ModeSelection.h"

#include "platform/storage/PlayerPrefs.h"
#include "progress/PrefKeys.h"

void ModeSelection::SelectMode(int modeIndex) { PlayerPrefs::SetInt(PrefKeys::Mode, modeIndex); }
