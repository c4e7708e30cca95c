#pragma once
// The profile page's name, country and avatar choices, kept in the preference store
// ("SavedName", "Country", "Avater") and shown again on the next launch.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

class ProfileSelection : public Behaviour {
    TT_COMPONENT(ProfileSelection)
    void ListFields(FieldTable& t) override;
    static constexpr int kNameLimit = 12;

    Ref<GameObject> profileCountrypanel, profileNamepanel;
    std::vector<Ref<Button>> avatarButtons;
    std::vector<Ref<GameObject>> avatarSelected;  // selection marks, same order
    std::vector<Ref<Button>> countryButtons;
    std::vector<Ref<GameObject>> countrySelected;
    std::vector<Ref<Text>> countryNames;  // same order as the country buttons
    Ref<Text> countryNameText;            // the chosen country's name
    Ref<InputField> nameField;
    Ref<Text> savedNameText;
    Ref<Image> DpSelected, DpSelectedframe, CSelectedframe;

    void Start() override;

    void SaveNameInput(const std::string& input);
    void SaveNameOnChangeValue();
    void selectcountrybtn(int index);
    void selectavaterbtn(int index);
    void namesavebtn();

  private:
    void ShowCountry(int index);
    void ShowAvatar(int index);
};
