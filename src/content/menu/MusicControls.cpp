/*
 * Builds one row of track controls around a single player component. The buttons act on that
 * component, and the label between the arrows is handed to it as its text field, showing "-" until
 * something else is written there.
 */
#include "content/menu/MusicControls.h"

#include "content/Palette.h"
#include "content/UiKit.h"
#include "menus/BGMPlayer.h"

void BuildMusicControls(Transform* settings) {
    auto* row = ui::Node(settings, "MusicPlayer", {{0.5f, 0.2f}, {0, 0}, {1500, 110}});
    auto* player = row->AddComponent<BGMPlayer>();
    Ref<BGMPlayer> p(player);
    // Turns a player method into a click handler. The handler keeps its own copies of the
    // reference and the method pointer, so it outlives this function, and does nothing once the
    // player is gone.
    auto call = [p](void (BGMPlayer::*op)()) {
        return [p, op] {
            if (p) (p.Get()->*op)();
        };
    };
    Transform* r = row->transform();
    ui::Label(r, "Label", "TRACK", {{0, 0.5f}, {110, 0}, {220, 70}}, 44, TextAnchor::MiddleLeft);
    ui::TextButton(r, "PreviousTrack", "<", {{0, 0.5f}, {300, 0}, {100, 100}}, palette::Shadow,
                   call(&BGMPlayer::PreviousBGM));
    player->musicTextBar = Ref<Text>(ui::Label(r, "TrackName", "-", {{0, 0.5f}, {560, 0}, {400, 70}}, 40,
                                               TextAnchor::MiddleCenter, palette::Sun));
    ui::TextButton(r, "NextTrack", ">", {{0, 0.5f}, {820, 0}, {100, 100}}, palette::Shadow, call(&BGMPlayer::NextBGM));
    ui::TextButton(r, "ShuffleTrack", "SHUFFLE", {{0, 0.5f}, {1060, 0}, {260, 100}}, palette::Sky,
                   call(&BGMPlayer::PlayRandomBGM));
    ui::TextButton(r, "StopTrack", "STOP", {{0, 0.5f}, {1330, 0}, {220, 100}}, palette::Alert,
                   call(&BGMPlayer::StopBGMNOW));
}
