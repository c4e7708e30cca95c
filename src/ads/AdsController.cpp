#include "ads/AdsController.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"

void AdsController::Awake() {
    if (Instance) {
        Destroy(gameObject());
        return;
    }
    Instance = Ref<AdsController>(this);
    if (!transform()->parent()) DontDestroyOnLoad(gameObject());
}

void AdsController::DescribeFields(Fields& out) const {
    Behaviour::DescribeFields(out);
    out["DebugMode"] = DebugMode;
}
