/*
 * Fills in the gameplay manager's sound sources and its swimming button, then makes the city's
 * pond a swimming area. The button borrows the canvas that holds the manager's completePanel, so
 * that panel must exist first.
 */
#include "content/GameManagerBindings.h"

#include "content/City.h"
#include "content/UiKit.h"
#include "control/SwimmingArea.h"
#include "gameplay/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/TouchHoldButton.h"

namespace {
// Each sound gets its own source on the manager's object, so one can play over another at its own
// volume; enter and exit share a clip but not a source.
Ref<AudioSource> Sound(GameObject* on, std::shared_ptr<AudioClip> clip, float volume) {
    auto* source = on->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = std::move(clip);
    source->volume = volume;
    return Ref<AudioSource>(source);
}

// Held like the jump key: a stroke up while swimming.
void SwimmingButton(GameManager* gm) {
    Transform* canvas = gm->completePanel ? gm->completePanel->transform()->parent() : nullptr;
    // Without the panel or its parent no button is made and swimmingBtn stays unset.
    if (!canvas) return;
    auto* box =
        ui::Box(canvas, "SwimmingButton", {{1, 0}, {-180, 400}, {190, 190}}, Color(0.2f, 0.62f, 0.95f, 0.5f));
    // The label ignores touches so that they reach the hold button on the box beneath.
    ui::Label(box->transform(), "Label", "SWIM", {{0.5f, 0.5f}, {0, 0}, {190, 190}}, 38)->raycastTarget =
        false;
    box->gameObject()->AddComponent<TouchHoldButton>()->key = KeyCode::Space;
    // Starts hidden; the manager's reference is the handle for showing it.
    box->gameObject()->SetActive(false);
    gm->swimmingBtn = Ref<GameObject>(box->gameObject());
}
}  // namespace

void BindGameManager(const City& city, GameManager* gm) {
    GameObject* self = gm->gameObject();
    gm->trafficHorn = Sound(self, ClipLibrary::Get("Horn"), 0.8f);
    gm->carEnterAudio = Sound(self, ClipLibrary::Get("CarDoor"), 0.7f);
    gm->carExitAudio = Sound(self, ClipLibrary::Get("CarDoor"), 0.7f);
    gm->changeHumanSound = Sound(self, ClipLibrary::Get("Whoosh"), 0.6f);
    SwimmingButton(gm);
    Transform* pond = city.root ? city.root->transform()->Find("Pond") : nullptr;
    if (pond)
        pond->gameObject()->AddComponent<SwimmingArea>();
    else
        Debug::LogWarning("The city has no pond: no swimming button");
}
