#include "content/menu/MenuStepAdverts.h"

#include <string>

#include "ads/AdCallingExtensionRemoteBased.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace {
struct Step {
    const char* button;  // path under the menu root
    AdPlacement placement;
    ScreenName screen;
};

// One per step, in the order the player meets them. The avatar step has no button of its
// own here: it is a tab of the profile page, whose Save closes the profile step.
constexpr Step kSteps[] = {
    {"ProfilePanel/SaveButton", AdPlacement::profile_sel_ad_1, ScreenName::Profile_Sel_GA},
    {"ProfilePanel/CountryPage/DoneButton", AdPlacement::country_sel_ad_3, ScreenName::Country_Sel_GA},
    {"DailyRewardPanel/NextButton", AdPlacement::daily_reward_4, ScreenName::DailyReward_GA},
    {"MainMenuPanel/PlayButton", AdPlacement::menu_ad_5, ScreenName::Menu_GA},
    {"ModeSelectionPanel/NextButton", AdPlacement::mode_sel_ad_6, ScreenName::Mode_Sel_GA},
    {"WeatherSelectionPanel/NextButton", AdPlacement::weather_sel_ad_7, ScreenName::Weather_Sel_GA},
    {"LevelSelectionPanel/NextButton", AdPlacement::lvl_sel_nxt_btn_ad_8, ScreenName::Lvl_Sel_GA},
    {"CarSelectionPanel/UseButton", AdPlacement::veh_sel_ad_9, ScreenName::Veh_Sel_GA},
    {"CharacterSelectionPanel/UseButton", AdPlacement::char_sel_ad_10, ScreenName::Char_Sel_GA},
};
}  // namespace

void AddMenuStepAdverts(Transform* menuRoot) {
    for (const Step& step : kSteps) {
        Transform* button = menuRoot->Find(step.button);
        if (!button) {
            Debug::LogWarning(std::string("Menu step advert: no button at ") + step.button);
            continue;
        }
        auto* ad = button->gameObject()->AddComponent<AdCallingExtensionRemoteBased>();
        ad->placement = step.placement;
        ad->stepNumber = static_cast<int>(step.screen);
        ad->screenName = step.screen;
    }
}
