/*
 * Ties each placement to its text through position alone: the enumerator's value is the index of
 * its name in the array. The enumeration, the count and the array must therefore change together
 * and keep the same order.
 */
#pragma once
// Every advert placement; each name is also its remote-configuration key.
#include <array>
#include <string_view>

// The number inside a name is not its value: daily_reward_4 is 3 and char_sel_ad_10 is 9.
enum class AdPlacement {
    profile_sel_ad_1 = 0,
    avatar_sel_ad_2,
    country_sel_ad_3,
    daily_reward_4,
    menu_ad_5,
    mode_sel_ad_6,
    weather_sel_ad_7,
    lvl_sel_nxt_btn_ad_8,
    veh_sel_ad_9,
    char_sel_ad_10,
    fail_panel_ad,
    compl_panel_ad,
    lvl_comp_nxt_btn_ad,
    game_play_restart_btn_ad,
    game_play_home_btn_ad,
    game_play_pause_btn_ad,
    game_play_resume_btn_ad,
    menu_bannerleft,
    menu_bannerright,
    menu_adaptive,
    gp_bannerleft,
    gp_bannerright,
    gp_adaptive,
    mrec_banner_ad_enable_1,
    ad_after_cutscene_end,
    cooldowntimer,
    cutscene_skip_btn_ad_enable_1,
    app_open_after_inter_closed_enable_1,
    app_open_when_foreground,
    app_open_on_game_launch__enable_1,
    rewarded_on_gp_btns_enable_1,
    ad_on_vehicle_change_inter_1_rwded_2,
    autoAdBreak_Time,
    autoAd_Enable_1,
    enable_CutScenes_1,
    inter_ad_on_vehicle_change,
    rewarded_on_vehicle_change,
    NoInternetCheck_Enable_1,
};

// Raise this with each new placement. Too many names for it will not compile, but too few compile
// and leave empty names at the end.
inline constexpr int kAdPlacementCount = 38;

inline constexpr std::array<std::string_view, kAdPlacementCount> kAdPlacementNames = {
    "profile_sel_ad_1", "avatar_sel_ad_2", "country_sel_ad_3", "daily_reward_4", "menu_ad_5",
    "mode_sel_ad_6", "weather_sel_ad_7", "lvl_sel_nxt_btn_ad_8", "veh_sel_ad_9", "char_sel_ad_10",
    "fail_panel_ad", "compl_panel_ad", "lvl_comp_nxt_btn_ad", "game_play_restart_btn_ad",
    "game_play_home_btn_ad", "game_play_pause_btn_ad", "game_play_resume_btn_ad", "menu_bannerleft",
    "menu_bannerright", "menu_adaptive", "gp_bannerleft", "gp_bannerright", "gp_adaptive",
    "mrec_banner_ad_enable_1", "ad_after_cutscene_end", "cooldowntimer", "cutscene_skip_btn_ad_enable_1",
    "app_open_after_inter_closed_enable_1", "app_open_when_foreground", "app_open_on_game_launch__enable_1",
    "rewarded_on_gp_btns_enable_1", "ad_on_vehicle_change_inter_1_rwded_2", "autoAdBreak_Time",
    "autoAd_Enable_1", "enable_CutScenes_1", "inter_ad_on_vehicle_change", "rewarded_on_vehicle_change",
    "NoInternetCheck_Enable_1",
};

// There is no range check, so p must be a declared enumerator, 0 to 37. The view points at a
// string literal and stays valid for the whole run.
inline std::string_view AdPlacementName(AdPlacement p) { return kAdPlacementNames[static_cast<int>(p)]; }
