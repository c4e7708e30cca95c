/*
 * Moves the player's profile between the save record and the card on screen. SetProfileData reads
 * the record and goes through the same select methods that the buttons would use, so a loaded flag
 * or avatar is highlighted exactly like a picked one. Each change updates the card and the record,
 * then calls Keep to write the file. Without a save record the screen still changes, but nothing
 * is stored.
 */
#include "menus/AvatarSelection.h"

#include <nlohmann/json.hpp>

#include "menus/SoundManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "progress/GPDataBase.h"
#include "progress/SaveData.h"

namespace {
// Highlights entry `index` and copies its picture into `shown`; an index outside the list
// clears every highlight and leaves the picture.
void Choose(const std::vector<ProfileDetail>& list, int index, const Ref<Image>& shown) {
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        const ProfileDetail& entry = list[i];
        // Runs for the whole list, so the old highlight goes out in the same pass that lights the
        // new one.
        if (entry.hoverImage) entry.hoverImage->SetActive(i == index);
        // Past this point only the chosen entry is left, and only if there are both a target image
        // and a source picture.
        if (i != index || !shown || !entry.myImage) continue;
        if (auto* picture = entry.myImage->GetComponent<Image>()) {
            shown->sprite = picture->sprite;
            shown->color = picture->color;
        }
    }
}

// The record's file is otherwise written only at start-up; a profile choice must outlive the run.
void Keep() {
    if (SaveData::Instance) GPDataBase::SaveProgress();
}
}  // namespace

void AvatarSelection::SetProfileData() {
    // Without a record, the card keeps the texts and pictures it already has.
    if (!SaveData::Instance) return;
    if (nameTxt) nameTxt->text = SaveData::Instance->playerName;
    if (ageTxt) ageTxt->text = SaveData::Instance->playerAge;
    // The select methods write the same index back and save, so loading the profile also writes
    // the file.
    SelectFlagSprite(SaveData::Instance->currentSelectedFlag);
    SelectAvatar(SaveData::Instance->currentSelectedAvatar);
}

void AvatarSelection::SelectFlagSprite(int index) {
    // The index is stored as given. One outside the list clears the highlights and leaves flagImg
    // unchanged, as Choose describes.
    currentSelectedFlagIndex = index;
    Choose(flagSprites, index, flagImg);
    if (SaveData::Instance) SaveData::Instance->currentSelectedFlag = index;
    Keep();
}

void AvatarSelection::SelectAvatar(int index) {
    currentSelectedAvatarIndex = index;
    Choose(avatarSprites, index, avatarImg);
    if (SaveData::Instance) SaveData::Instance->currentSelectedAvatar = index;
    Keep();
}

void AvatarSelection::SelectFrame(int index) {
    currentSelectedFrameIndex = index;
    Choose(frameSprites, index, frameImg);
    if (SaveData::Instance) SaveData::Instance->currentSelectedFrame = index;
    Keep();
}

void AvatarSelection::GetUserName(const std::string& name) {
    // Despite its name, this takes the name in: it goes to the record first and then to the label,
    // and Keep must follow the assignment or the file would hold the old name.
    if (SaveData::Instance) SaveData::Instance->playerName = name;
    if (nameTxt) nameTxt->text = name;
    Keep();
}

void AvatarSelection::GetUserage(const std::string& age) {
    // Age is kept as text, just as it was typed, with no conversion to a number.
    if (SaveData::Instance) SaveData::Instance->playerAge = age;
    if (ageTxt) ageTxt->text = age;
    Keep();
}

// The argument is ignored; any button gets the same click sound.
void AvatarSelection::OnClickButton(int) {
    if (SoundManager::instance) SoundManager::instance->PlayButtonClickSound();
}

void AvatarSelection::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("currentSelectedFlagIndex", currentSelectedFlagIndex);
    t("currentSelectedAvatarIndex", currentSelectedAvatarIndex);
    t("currentSelectedFrameIndex", currentSelectedFrameIndex);
    t.Copied(avatarSprites);
    t.Copied(flagSprites);
    t.Copied(frameSprites);
    t.Copied(nameTxt);
    t.Copied(ageTxt);
    t.Copied(avatarImg);
    t.Copied(flagImg);
    t.Copied(frameImg);
    t.Copied(nameField);
    t.Copied(ageField);
}
