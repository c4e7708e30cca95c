/*
 * Maps a screen to its text by using the enumerator's value as an index.
 */
#include "shared/GameTypes.h"

const char* ScreenNameText(ScreenName name) {
    static const char* const names[] = {"Profile_Sel_GA", "Avatar_Sel_GA", "Country_Sel_GA", "DailyReward_GA",
                                        "Menu_GA",        "Mode_Sel_GA",   "Weather_Sel_GA", "Lvl_Sel_GA",
                                        "Veh_Sel_GA",     "Char_Sel_GA",   "Level_Mode_GA",  "OpenWorld_Mode_GA",
                                        "GA_Cutcene_Lvl_", "GA_lvl_"};
    int i = static_cast<int>(name);
    // GA_lvl_ is the last entry at 13; values outside the table give an empty string.
    return (i >= 0 && i < 14) ? names[i] : "";
}
