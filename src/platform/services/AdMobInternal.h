#pragma once
// Translations between the shared ad core and the AdMob-style types.
#include "platform/services/AdMobTypes.h"
#include "platform/services/AdSimTypes.h"
#include "platform/services/AdSimulator.h"

AdMobAdValue ToAdMobValue(const AdCreative& creative);
AdMobError ToAdMobError(const AdFailure& failure, const std::string& adUnitId);
AdMobError ToAdMobError(AdShowFailure failure);
ScreenAnchor ToScreenAnchor(AdMobAdPosition position);
