/*
 * Stores the player's name, country and avatar and puts the stored choices back on the page at
 * Start. A choice is written to the preferences first and then shown through the same ShowCountry
 * or ShowAvatar that Start uses, so a fresh press and a restored one look alike. Mark checks the
 * index for both before any button is looked up.
 */
#include "menus/ProfileSelection.h"

#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/PrefKeys.h"

namespace {
// Marks one entry of a list and clears the rest; false (all cleared, logged) for an index
// outside it, which a stale or edited preference can hold.
bool Mark(const std::vector<Ref<GameObject>>& marks, int index, size_t count, const char* what) {
    for (auto& m : marks)
        if (m) m->SetActive(false);
    if (index < 0 || static_cast<size_t>(index) >= count) {
        Debug::LogWarning(std::string("Profile: no ") + what + " " + std::to_string(index) + "; none shown");
        return false;
    }
    // `count` is the number of buttons, and the list of marks may be shorter. A valid index
    // without a mark still returns true, so the picture and name are updated anyway.
    if (static_cast<size_t>(index) < marks.size() && marks[index]) marks[index]->SetActive(true);
    return true;
}

// Takes the sprite from the button's own Image; if either side is missing, the picture already
// shown stays.
void ShowPicture(const Ref<Image>& shown, const Ref<Button>& from) {
    auto* picture = from ? from->GetComponent<Image>() : nullptr;
    if (shown && picture) shown->sprite = picture->sprite;
}
}  // namespace

void ProfileSelection::Start() {
    // The key is tested first so that a player who has not chosen yet is not shown entry 0 as a
    // choice.
    if (PlayerPrefs::HasKey(PrefKeys::Country)) ShowCountry(PlayerPrefs::GetInt(PrefKeys::Country));
    if (PlayerPrefs::HasKey(PrefKeys::Avater)) ShowAvatar(PlayerPrefs::GetInt(PrefKeys::Avater));
    if (nameField) {
        nameField->characterLimit = kNameLimit;
        Ref<ProfileSelection> self(this);
        // The listener holds a Ref and tests it before use, so the save is skipped when the Ref no
        // longer points to this component.
        nameField->onEndEdit.AddListener([self](const std::string& text) {
            if (self) self->SaveNameInput(text);
        });
    }
    if (PlayerPrefs::HasKey(PrefKeys::SavedName)) {
        const std::string name = PlayerPrefs::GetString(PrefKeys::SavedName);
        if (nameField) {
            nameField->interactable = true;
            // Filling in the stored name is not an edit, so the field's listeners are not
            // notified.
            nameField->SetTextWithoutNotify(name);
        }
        if (savedNameText) savedNameText->text = name;
    }
}

void ProfileSelection::SaveNameInput(const std::string& input) {
    if (savedNameText) savedNameText->text = input;
    PlayerPrefs::SetString(PrefKeys::SavedName, input);
    // Writes the preferences out at once; the country and avatar choices only set their values and
    // do not ask for this.
    PlayerPrefs::Save();
}

void ProfileSelection::SaveNameOnChangeValue() {
    if (nameField) SaveNameInput(nameField->text());
}

void ProfileSelection::selectcountrybtn(int index) {
    PlayerPrefs::SetInt(PrefKeys::Country, index);
    ShowCountry(index);
}

void ProfileSelection::selectavaterbtn(int index) {
    PlayerPrefs::SetInt(PrefKeys::Avater, index);
    ShowAvatar(index);
}

// Stores nothing itself: it only swaps the country panel for the name panel.
void ProfileSelection::namesavebtn() {
    if (profileNamepanel) profileNamepanel->SetActive(true);
    if (profileCountrypanel) profileCountrypanel->SetActive(false);
}

void ProfileSelection::ShowCountry(int index) {
    if (!Mark(countrySelected, index, countryButtons.size(), "country")) return;
    // The list of names may be shorter than the buttons or have empty entries; the previous name
    // then stays on show.
    if (countryNameText && static_cast<size_t>(index) < countryNames.size() && countryNames[index])
        countryNameText->text = countryNames[index]->text;
    // Indexing is in range here because Mark has already checked the index against this list's
    // size.
    ShowPicture(CSelectedframe, countryButtons[index]);
}

void ProfileSelection::ShowAvatar(int index) {
    if (!Mark(avatarSelected, index, avatarButtons.size(), "avatar")) return;
    ShowPicture(DpSelected, avatarButtons[index]);
    ShowPicture(DpSelectedframe, avatarButtons[index]);
}

void ProfileSelection::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(profileCountrypanel);
    t.Copied(profileNamepanel);
    t.Copied(avatarButtons);
    t.Copied(avatarSelected);
    t.Copied(countryButtons);
    t.Copied(countrySelected);
    t.Copied(countryNames);
    t.Copied(countryNameText);
    t.Copied(nameField);
    t.Copied(savedNameText);
    t.Copied(DpSelected);
    t.Copied(DpSelectedframe);
    t.Copied(CSelectedframe);
}
