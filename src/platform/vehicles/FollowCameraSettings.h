#pragma once
// What the vehicle follow cameras share: how the player steers the view.
#include <string>

#include "platform/input/KeyCode.h"

struct FollowCameraSettings {
    int inputMode = 0;                        // 0: keyboard and mouse (the only mode that reads keys)
    KeyCode changeCameraKey = KeyCode::C;
    std::string aimAxisX = "Mouse X";
    std::string aimAxisY = "Mouse Y";
    int vehiclesLayer = 8;                    // the player's vehicle bodies never hide the vehicle

    static FollowCameraSettings& Shared() {
        static FollowCameraSettings settings;
        return settings;
    }
};
