/*
 * Start fills the card from the save record, and each later choice goes through one method that
 * updates the screen, the record and the file together.
 */
#pragma once
// The profile card: name, age, avatar, flag and frame, kept in the saved-progress record.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "progress/EntryRecords.h"

class AvatarSelection : public Behaviour {
    TT_COMPONENT(AvatarSelection)
    void ListFields(FieldTable& t) override;
    // An index passed to a select method is a place in the matching list, and the same number is
    // saved, so reordering a list changes what an old save shows.
    std::vector<ProfileDetail> avatarSprites, flagSprites, frameSprites;
    Ref<Text> nameTxt, ageTxt;
    Ref<Image> avatarImg, flagImg, frameImg;
    Ref<InputField> nameField, ageField;
    int currentSelectedFlagIndex = 0;
    int currentSelectedAvatarIndex = 0;
    int currentSelectedFrameIndex = 0;

    void Start() override { SetProfileData(); }

    void SetProfileData();
    void SelectFlagSprite(int index);
    void SelectAvatar(int index);
    void SelectFrame(int index);
    // Both of these store the given text; they return nothing.
    void GetUserName(const std::string& name);
    void GetUserage(const std::string& age);
    void OnClickButton(int index);
};
