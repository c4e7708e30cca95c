/*
 * Runs the profile editor and the settings panel on top of the preference store. The editor's
 * Start shows the stored choices by calling the same operations as the buttons, so loading and
 * clicking share one path that updates the picture and stores the value. Name and age go to the
 * store and to the labels of both editor and menu. The settings panel reads volumes from the store
 * but passes slider changes to the in-memory SaveData record. Most references are checked before
 * use, so a layout may leave some widgets out.
 */
#include "progress/ProfileData.h"

#include <algorithm>
#include <cctype>

#include "menus/AudioController.h"
#include "menus/SoundManager.h"
#include "menus/UIManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/GraphicsQuality.h"
#include "progress/PrefKeys.h"
#include "progress/SaveData.h"

namespace {
// An empty string counts as blank too, since all_of is true for an empty range. The unsigned char
// parameter matters: isspace is undefined for the negative values a plain char can take in
// non-ASCII names.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

std::string DefaultName() { return "Player" + std::to_string(Random::Range(100, 999)); }

void Click() {
    if (SoundManager::instance) SoundManager::instance->PlayButtonClickSound();
}

// Does nothing when the object has too few children, so a button without a tick or marker is
// accepted. The index must not be negative; callers here pass 0 or 1.
void SetChildActive(const GameObject* go, int child, bool on) {
    if (go && child < go->transform()->childCount()) go->transform()->GetChild(child)->gameObject()->SetActive(on);
}
}  // namespace

// The first editor to wake keeps the shared instance; a later one leaves it alone.
void ProfileData::Awake() {
    if (!instance) instance = Ref<ProfileData>(this);
}

// The back button stays hidden until SaveName has set the flag, so a new player has to save a
// profile first.
void ProfileData::OnEnable() {
    if (backbtn) backbtn->SetActive(PlayerPrefs::GetInt(PrefKeys::ProfileData) != 0);
}

// Name and age are shown only when stored, while the other choices fall back to the store's 0, so
// a new player starts with the male button and the first country, picture and logo.
void ProfileData::Start() {
    if (PlayerPrefs::HasKey(PrefKeys::SavedName)) {
        if (nameInput) nameInput->interactable = true;
        std::string name = PlayerPrefs::GetString(PrefKeys::SavedName);
        if (IsBlank(name)) {
            name = DefaultName();
            PlayerPrefs::SetString(PrefKeys::SavedName, name);
            PlayerPrefs::Save();
        }
        // Filled without notifying, so that showing the stored name does not set off the field's
        // change handler.
        if (nameInput) nameInput->SetTextWithoutNotify(name);
        ShowName(name);
    }
    if (PlayerPrefs::HasKey(PrefKeys::SavedAge)) {
        if (ageInput) ageInput->interactable = true;
        std::string age = PlayerPrefs::GetString(PrefKeys::SavedAge);
        if (ageInput) ageInput->SetTextWithoutNotify(age);
        if (_agetext) _agetext->text = age;
        if (_menuagetext) _menuagetext->text = age;
    }
    btnchangepanel(0);
    int gender = PlayerPrefs::GetInt(PrefKeys::Gender);
    // Any other stored number leaves both ticks as they are.
    if (gender == 0 || gender == 1) ChooseGender(gender);
    selectcountrybtn(PlayerPrefs::GetInt(PrefKeys::Country));
    selectcpicbtn(PlayerPrefs::GetInt(PrefKeys::Pic));
    selectlogobtn(PlayerPrefs::GetInt(PrefKeys::Logo));
}

// Every tab and page is switched off before the chosen one goes on, so at most one is active. An
// index without a tab keeps the current page.
void ProfileData::btnchangepanel(int index) {
    Click();
    if (index < 0 || index >= static_cast<int>(_selectionBtn.size())) return;
    for (auto& b : _selectionBtn)
        if (b) b->sprite = unselectedTab;
    for (auto& p : Profilepanels)
        if (p) p->SetActive(false);
    if (_selectionBtn[index]) _selectionBtn[index]->sprite = selectedTab;
    // Checked against its own list, as there may be fewer pages than tabs.
    if (index < static_cast<int>(Profilepanels.size()) && Profilepanels[index]) Profilepanels[index]->SetActive(true);
}

void ProfileData::ChooseGender(int gender) {
    Click();
    // The tick is each button's second child.
    if (maleBtn) SetChildActive(maleBtn->gameObject(), 1, gender == 0);
    if (femaleBtn) SetChildActive(femaleBtn->gameObject(), 1, gender == 1);
    PlayerPrefs::SetInt(PrefKeys::Gender, gender);
}

// Common path of the country, picture and logo choices. All markers are cleared before the chosen
// one is set, and the chosen button's own sprite is copied to the preview, so the preview needs no
// sprite list of its own.
void ProfileData::Choose(const char* key, int index, const std::vector<Ref<Button>>& buttons, const Ref<Image>& shown) {
    Click();
    PlayerPrefs::SetInt(key, index);
    // The marker is each button's first child.
    for (auto& b : buttons)
        if (b) SetChildActive(b->gameObject(), 0, false);
    if (index < 0 || index >= static_cast<int>(buttons.size()) || !buttons[index]) return;
    SetChildActive(buttons[index]->gameObject(), 0, true);
    if (shown)
        if (auto* image = buttons[index]->GetComponent<Image>()) shown->sprite = image->sprite;
}

void ProfileData::selectcountrybtn(int index) { Choose(PrefKeys::Country, index, countryButtons, flagImage); }
void ProfileData::selectcpicbtn(int index) { Choose(PrefKeys::Pic, index, pictureButtons, pictureImage); }
// The empty reference means there is no preview image to update for logos.
void ProfileData::selectlogobtn(int index) { Choose(PrefKeys::Logo, index, logoButtons, {}); }

void ProfileData::ShowName(const std::string& name) {
    if (_nametext) _nametext->text = name;
    if (_menunametext) _menunametext->text = name;
}

// Without an input field the stored name is taken again. A blank one, such as three spaces, is
// replaced by a generated name like "Player417", which is also put back into the field, so field,
// labels and store agree.
void ProfileData::SaveName() {
    std::string name = nameInput ? nameInput->text() : PlayerPrefs::GetString(PrefKeys::SavedName);
    if (IsBlank(name)) {
        name = DefaultName();
        if (nameInput) nameInput->SetTextWithoutNotify(name);
    }
    ShowName(name);
    PlayerPrefs::SetString(PrefKeys::SavedName, name);
    PlayerPrefs::SetInt(PrefKeys::ProfileData, 1);
    PlayerPrefs::Save();
}

void ProfileData::SaveNameOnChangeValue() { SaveName(); }

// The age stays text and is not checked, so an empty field stores an empty string.
void ProfileData::SaveAgeOnChangeValue() {
    Click();
    std::string age = ageInput ? ageInput->text() : "";
    if (_agetext) _agetext->text = age;
    PlayerPrefs::SetString(PrefKeys::SavedAge, age);
    if (_menuagetext) _menuagetext->text = age;
    PlayerPrefs::Save();
}

// Saves both text fields before leaving, then returns to the first tab so that the editor opens
// there next time.
void ProfileData::backmainbtn() {
    Click();
    SaveName();
    SaveAgeOnChangeValue();
    if (UIManager::instance) UIManager::instance->MainMenuPanel();
    PlayerPrefs::SetInt(PrefKeys::ProfileData, 1);
    btnchangepanel(0);
}

// ---- settings panel ---------------------------------------------------------------------

// The sliders show the volumes the player stored; the in-memory record follows them.
void GameSettings::OnEnable() {
    const float music = PlayerPrefs::GetFloat(PrefKeys::BGVolume, PrefKeys::BGVolumeDefault);
    const float sfx = PlayerPrefs::GetFloat(PrefKeys::SFXVolume, PrefKeys::SFXVolumeDefault);
    // The record may not have been created yet; the sliders below are set from the store in either
    // case.
    if (SaveData::Instance) {
        SaveData::Instance->musicVol = music;
        SaveData::Instance->sfxVol = sfx;
    }
    // Without notifying, so that opening the panel does not run the change handlers.
    if (musicSlider) musicSlider->SetValueWithoutNotify(music);
    if (sfxSlider) sfxSlider->SetValueWithoutNotify(sfx);
    // The tab of the level in use loses its highlight; opening the panel changes no level.
    ShowGraphicsChoice(static_cast<int>(QualitySettings::level()));
}

// The music slider is also the sound manager's, which sets the music source from it.
void GameSettings::GetMusicValueFromSlider(float value) {
    if (SaveData::Instance) SaveData::Instance->musicVol = value;
}

void GameSettings::GetSFXValueFromSlider(float value) {
    if (SaveData::Instance) SaveData::Instance->sfxVol = value;
    if (AudioController::Instance) AudioController::Instance->SetSFXVolume(value);
}

// ShowGraphicsChoice has already refused negative numbers and those without a tab, so only the
// upper limit is left to check. With a fourth tab, index 3 would lose its highlight but change no
// level.
void GameSettings::OnClickGraphicButton(int index) {
    if (!ShowGraphicsChoice(index)) return;
    if (index <= static_cast<int>(QualityLevel::High)) ChooseGraphicsQuality(static_cast<QualityLevel>(index));
}

// Tells whether the index has a tab at all; a tab without a highlight image still counts.
bool GameSettings::ShowGraphicsChoice(int index) {
    if (index < 0 || index >= static_cast<int>(graphicsTabs.size())) return false;
    if (graphicsTabs[index].selectedHoverImg) graphicsTabs[index].selectedHoverImg->SetActive(false);
    return true;
}

void ProfileData::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(_selectionBtn);
    t.Copied(Profilepanels);
    t.Copied(selectedTab);
    t.Copied(unselectedTab);
    t.Copied(nameInput);
    t.Copied(ageInput);
    t.Copied(_nametext);
    t.Copied(_agetext);
    t.Copied(_menunametext);
    t.Copied(_menuagetext);
    t.Copied(maleBtn);
    t.Copied(femaleBtn);
    t.Copied(countryButtons);
    t.Copied(pictureButtons);
    t.Copied(logoButtons);
    t.Copied(flagImage);
    t.Copied(pictureImage);
    t.Copied(backbtn);
}

void GameSettings::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(musicSlider);
    t.Copied(sfxSlider);
    t.Copied(graphicsTabs);
}
