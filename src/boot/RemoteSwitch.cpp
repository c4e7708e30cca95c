#include "boot/RemoteSwitch.h"

#include "platform/services/RemoteConfigService.h"

long long RemoteSwitch(const std::string& key) { return RemoteConfigService::GetValue(key).LongValue(); }
