# The libraries, bottom layer first. Arrows point down only.
set(TT_LAYER platform)
tt_library(tt_math        platform/math)
tt_library(tt_core        platform/core        tt_math nlohmann_json::nlohmann_json Threads::Threads)
tt_library(tt_storage     platform/storage     tt_core OpenSSL::Crypto)
tt_library(tt_tween       platform/tween       tt_core)
tt_library(tt_net         platform/net         tt_core CURL::libcurl)
tt_library(tt_services    platform/services    tt_core tt_storage tt_net)
tt_library(tt_physics     platform/physics     tt_core PkgConfig::BULLET)
tt_library(tt_nav         platform/nav         tt_core tt_physics Recast Detour DetourCrowd)
tt_library(tt_input       platform/input       tt_core PkgConfig::SDL2)
tt_library(tt_render      platform/render      tt_core PkgConfig::SDL2 PkgConfig::EPOXY)
tt_library(tt_ui          platform/ui          tt_core tt_render tt_input tt_tween)
tt_library(tt_audio       platform/audio       tt_core PkgConfig::SDL2)
tt_library(tt_anim        platform/anim        tt_core tt_render)
tt_library(tt_path        platform/path        tt_core)
tt_library(tt_ragdoll     platform/ragdoll     tt_physics tt_anim)
tt_library(tt_weapons     platform/weapons     tt_core)
tt_library(tt_character   platform/character   tt_core tt_physics tt_nav tt_anim tt_render tt_input tt_ui tt_weapons)
tt_library(tt_vehicles    platform/vehicles    tt_core tt_physics tt_render tt_input tt_audio tt_weapons)

add_library(tt_platform INTERFACE)
target_link_libraries(tt_platform INTERFACE tt_math tt_core tt_storage tt_tween tt_net tt_services
  tt_physics tt_nav tt_input tt_render tt_ui tt_audio tt_anim tt_path tt_ragdoll tt_weapons tt_character tt_vehicles)

# The game. Shared types sit below the rest; the subsystem folders reach each other
# through singletons, interfaces and events, so they form one library.
set(TT_LAYER game)
tt_library(tt_shared      shared               tt_core tt_weapons)
tt_library(tt_game        "progress;boot;gameplay;menus;cameras;control;bike;world;remote;analytics;ads" tt_shared tt_platform)
set(TT_LAYER content)
tt_library(tt_content     content              tt_game)

add_library(tt_all INTERFACE)
target_link_libraries(tt_all INTERFACE tt_platform tt_content)
