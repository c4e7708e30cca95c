#pragma once
// The weather cards of the menu: the chosen one lit, locked ones marked for a rewarded advert,
// unlocks kept with the saved progress.
#include <vector>

#include "platform/core/Component.h"
#include "progress/EntryRecords.h"

class WeatherSystem : public Behaviour {
    TT_COMPONENT(WeatherSystem)
    void ListFields(FieldTable& t) override;
    std::vector<WeatherData> Weathers;  // the cards; card i is weather kind i
    Ref<GameObject> nextButton, noAdAvailable;

    void Start() override;

    void ManageWeatherDataBase();
    void SetWeatherData(::Weathers kind);
    void SetWeatherData(int index);
    void OnClickWeatherCardNextPanel(int index);
    void UnlockCard(int index);
    void ApplyWeather(int index);
    void NoInternetDetected();

private:
    bool Valid(int index) const { return index >= 0 && index < static_cast<int>(Weathers.size()); }
    int loopIndex = 0;
    int weatherIndex = 0;
};
