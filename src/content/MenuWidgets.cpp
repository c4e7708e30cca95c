/*
 * Small building blocks for the menu's screens, each made by adding to a plain UI box: a picture,
 * a rounded panel, and a reward pop-up that closes itself when tapped.
 */
#include "content/MenuWidgets.h"

#include "content/Palette.h"
#include "menus/RandomSoundPlayer.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/ui/Sprites.h"

namespace menuui {
using ui::Place;

// Does not take touches, so a picture laid over a button leaves the button working.
Image* Picture(Transform* parent, const std::string& name, std::shared_ptr<Sprite> sprite, const Place& place,
               Color colour) {
    auto* image = ui::Box(parent, name, place, colour);
    image->sprite = std::move(sprite);
    image->raycastTarget = false;
    return image;
}

// Sliced drawing stretches the middle of the sprite and keeps its corners, so one 20-radius sprite
// serves boxes of different sizes.
Image* Rounded(Transform* parent, const std::string& name, const Place& place, Color colour) {
    auto* box = ui::Box(parent, name, place, colour);
    box->sprite = Sprites::RoundedRect(20);
    box->type = ImageType::Sliced;
    return box;
}

// The jingle goes through the effects volume.
GameObject* RewardPopUp(Transform* parent, const std::string& name, const std::string& text) {
    auto* box = Rounded(parent, name, {{0.5f, 0.5f}, {0, 0}, {760, 300}}, palette::Sun);
    ui::Label(box->transform(), "Text", text, {{0.5f, 0.6f}, {0, 0}, {720, 120}}, 60, TextAnchor::MiddleCenter,
              palette::Night);
    ui::Label(box->transform(), "Hint", "TAP TO CLOSE", {{0.5f, 0.2f}, {0, 0}, {720, 60}}, 30,
              TextAnchor::MiddleCenter, palette::Shadow);
    auto* go = box->gameObject();
    Ref<GameObject> self(go);
    // The button is on the box itself, which makes the whole 760 by 300 area close the pop-up.
    // Closing only hides it, so it can be shown again.
    go->AddComponent<Button>()->onClick.AddListener([self] {
        if (self) self->SetActive(false);
    });
    auto* source = go->AddComponent<AudioSource>();
    // Leaves the playing to the RandomSoundPlayer, which holds this source and the two clips.
    source->playOnAwake = false;
    source->outputAudioMixerGroup = AudioMixer::Main().FindGroup("SFX");
    auto* cheer = go->AddComponent<RandomSoundPlayer>();
    cheer->audioSource = Ref<AudioSource>(source);
    cheer->audioClips = {ClipLibrary::Get("WinJingle"), ClipLibrary::Get("NextClick")};
    // Handed back hidden; the caller switches it on when there is a reward to show.
    go->SetActive(false);
    return go;
}
}  // namespace menuui

