#pragma once
// The mode page's own record of the last mode button (the choice that counts is
// "SelectedMode", stored by UIManager::ModeSelection).
#include "platform/core/Component.h"
#include "shared/GameTypes.h"

class ModeSelection : public Behaviour {
    TT_COMPONENT(ModeSelection)
    void ListFields(FieldTable& t) override;
    Modes mode = Modes::LevelMode;

    void SelectMode(int modeIndex);
};
