#pragma once
// The profile editor: name and age fields, gender, country, picture and logo
// choices, in tabbed pages. Its buttons call the operations below.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

class ProfileData : public Behaviour {
    TT_COMPONENT(ProfileData)
    void ListFields(FieldTable& t) override;
    static inline Ref<ProfileData> instance;

    std::vector<Ref<Image>> _selectionBtn;  // tab buttons
    std::vector<Ref<GameObject>> Profilepanels;
    std::shared_ptr<Sprite> selectedTab, unselectedTab;
    Ref<InputField> nameInput, ageInput;
    Ref<Text> _nametext, _agetext, _menunametext, _menuagetext;
    Ref<Button> maleBtn, femaleBtn;
    std::vector<Ref<Button>> countryButtons, pictureButtons, logoButtons;
    Ref<Image> flagImage, pictureImage;
    Ref<GameObject> backbtn;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void btnchangepanel(int index);
    void MaleBtn() { ChooseGender(0); }
    void FemaleBtn() { ChooseGender(1); }
    void selectcountrybtn(int index);
    void selectcpicbtn(int index);
    void selectlogobtn(int index);
    void backmainbtn();
    void SaveNameOnChangeValue();
    void SaveAgeOnChangeValue();
    // Interstitials on the profile steps are placed by the buttons themselves.
    void ShowInterstitialAd() {}

private:
    void ChooseGender(int gender);
    void Choose(const char* key, int index, const std::vector<Ref<Button>>& buttons, const Ref<Image>& shown);
    void ShowName(const std::string& name);
    void SaveName();
};

// The settings panel: music and effects volumes, graphics tabs.
class GameSettings : public Behaviour {
    TT_COMPONENT(GameSettings)
    void ListFields(FieldTable& t) override;
    struct GraphicsTab {
        Ref<GameObject> selectedHoverImg;
    };
    Ref<Slider> musicSlider, sfxSlider;
    std::vector<GraphicsTab> graphicsTabs;

    void OnEnable() override;
    void GetMusicValueFromSlider(float value);
    void GetSFXValueFromSlider(float value);
    // Tabs 0, 1, 2 are the low, medium and high graphics levels: the tab loses its highlight
    // and its level applies and is stored.
    void OnClickGraphicButton(int index);

private:
    bool ShowGraphicsChoice(int index);
};
