/*
 * Shows the stored character and gun, and hands out characters and cars by index. A bad index is
 * treated in two ways: ShowOnly falls back to the first entry, while At and SpawnCar give null,
 * which their callers have to check.
 */
#include "gameplay/LoadSelected.h"

#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/PrefKeys.h"

void ShowOnly(const std::vector<Ref<GameObject>>& list, int index) {
    // Everything goes off before one entry goes on, so an object listed twice still ends up
    // visible.
    for (auto& go : list)
        if (go) go->SetActive(false);
    if (list.empty()) return;
    // With 3 entries, a stored 5, a -1 or the index of an empty entry all become 0. If entry 0 is
    // empty too, nothing is shown.
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[index]) {
        // A stale or broken choice still leaves the player something to play with.
        Debug::LogWarning("Stored selection " + std::to_string(index) + " is outside the list; showing the first");
        index = 0;
    }
    if (list[index]) list[index]->SetActive(true);
}

void LoadSelectedPlayer::Awake() {
    if (!Instance) Instance = Ref<LoadSelectedPlayer>(this);
}

void LoadSelectedPlayer::TurnOnPlayersWithFunc() { StartCoroutine(ShowAfterDelay()); }

Routine LoadSelectedPlayer::ShowAfterDelay() {
    // The selection is read after the wait, so a choice stored during that half second still
    // counts.
    co_await WaitForSeconds{0.5f};
    ShowOnly(SelectedPlayer, PlayerPrefs::GetInt(PrefKeys::SelectedCharacter));
}

void LoadSelectedPlayer::TurnOffPlayersWithFunction() {
    for (auto& go : SelectedPlayer)
        if (go) go->SetActive(false);
}

Ref<GameObject> LoadSelectedPlayer::At(int index) const {
    if (index < 0 || index >= static_cast<int>(SelectedPlayer.size())) return {};
    return SelectedPlayer[index];
}

void LoadSelectedCar::Awake() {
    if (!Instance) Instance = Ref<LoadSelectedCar>(this);
}

// Creates nothing: it returns the object already in the list, so two calls with the same index
// give the same car.
GameObject* LoadSelectedCar::SpawnCar(int index) const {
    if (index < 0 || index >= static_cast<int>(PayerCars.size())) return nullptr;
    return PayerCars[index].Get();
}

void LoadSelectedGun::Awake() {
    if (!Instance) Instance = Ref<LoadSelectedGun>(this);
}

void LoadSelectedGun::Start() { ShowOnly(PayerGuns, PlayerPrefs::GetInt(PrefKeys::SelectedGun)); }

void LoadSelectedPlayer::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(SelectedPlayer);
}

void LoadSelectedCar::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(PayerCars);
}

void LoadSelectedGun::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(PayerGuns);
}
