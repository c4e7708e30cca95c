/*
 * Stores the given index under PrefKeys::Mode as it comes; the `mode` field is not changed by
 * this.
 */
#include "menus/ModeSelection.h"

#include "platform/core/FieldTable.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/PrefKeys.h"

void ModeSelection::SelectMode(int modeIndex) { PlayerPrefs::SetInt(PrefKeys::Mode, modeIndex); }

void ModeSelection::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(mode);
}
