/*
 * Plain enumerations with written-out values, so moving a line does not change the number behind a
 * name.
 */
#pragma once
// Enumerations every part of the game shares.

enum class Modes { LevelMode = 0, OpenWorld = 1 };
enum class PlayerIn { Walking = 0, DrivingCar = 1, DrivingBike = 2, DrivingTank = 3 };
enum class CurrentPlayerState { InVehicle = 0, WithoutVehicle = 1 };
enum class Weathers { Sunny = 0, Night = 1, Rainy = 2, Snow = 3 };
enum class RamTier { Low = 0, Mid = 1, High = 2 };
enum class PassengerCategories { BusinessMan = 0, LittleBoy = 1, Female1 = 2, Female2 = 3, Officer = 4, Male = 5 };
enum class AiMode { Normal = 0, Run = 1, Insane = 2 };
enum class AiState { None = 0, MeleeAttack = 1, WeaponAttack = 2 };
enum class AdNetwork { AdMob = 0, Max = 1 };
// Not interchangeable with AdNetwork by a cast: Max is 2 here but 1 there, and Admob is 3 here but
// 0 there.
enum class AdMediationType { None = 1, Max = 2, Admob = 3 };

// The values index the table in ScreenNameText, so a new screen needs its text at the same
// position.
enum class ScreenName {
    Profile_Sel_GA = 0,
    Avatar_Sel_GA = 1,
    Country_Sel_GA = 2,
    DailyReward_GA = 3,
    Menu_GA = 4,
    Mode_Sel_GA = 5,
    Weather_Sel_GA = 6,
    Lvl_Sel_GA = 7,
    Veh_Sel_GA = 8,
    Char_Sel_GA = 9,
    Level_Mode_GA = 10,
    OpenWorld_Mode_GA = 11,
    GA_Cutcene_Lvl_ = 12,
    GA_lvl_ = 13,
};

// The member's own name, which the funnel logs as the step name.
const char* ScreenNameText(ScreenName name);
