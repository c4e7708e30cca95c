#pragma once
// The entry records menus and gameplay share; their values are designer data.
#include <memory>
#include <string>

#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderSettings.h"
#include "shared/GameTypes.h"

struct CarInfo {
    Ref<GameObject> carPrefab;  // the preview model in the showroom
    std::string carName;        // display name; the selector does not show it
    int price = 0;
    bool unlocked = false;
    bool isFirstCar = false;
    float speed = 0, brake = 0, power = 0, engine = 0;
    int indexInGamePlay = 0;  // this, not the menu index, is stored under "SelectedCar"
};

struct CharacterInfo {
    Ref<GameObject> characterPrefab;
    std::string characterName;
    int price = 0;
    bool unlocked = false;
    bool isFirstCharacter = false;
    float speed = 0, power = 0, health = 0, strength = 0;
};

struct GunInfo {
    Ref<GameObject> gunPrefab;
    std::string gunName;
    int price = 0;
    bool unlocked = false;
    bool isFirstGun = false;
    float accuracy = 0, firerate = 0, damage = 0, range = 0;
};

struct WeatherData {
    bool isUnlock = false;
    Weathers weathertype = Weathers::Sunny;
    Ref<GameObject> directionalLight, particlesParent, hoverImage, adImage;
    SkyMaterial skyBoxMaterial = SkyMaterial::Day();
};

struct RewardDetail {
    Ref<GameObject> rewardHighlighter, claimedImage;
    EventList<> onClaimThisReward;
};

struct ProfileDetail {
    Ref<GameObject> myImage, hoverImage;
};
