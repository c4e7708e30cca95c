/*
 * Polls the permission status every frame and leaves for the next scene on the first Authorized or
 * Denied; both answers lead to the same place and differ only in the log.
 */
#include "boot/ATTAcess.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/TrackingPermission.h"

void ATTAcess::Update() {
    TrackingAuthorizationStatus status = TrackingPermission::Status();
    Debug::Log(std::string("Current authorization status: ") + TrackingAuthorizationStatusName(status));
    bool settled = status == TrackingAuthorizationStatus::Authorized || status == TrackingAuthorizationStatus::Denied;
    // Other statuses keep the polling going.
    if (!settled || sceneLoaded) return;
    // Set before the load, so an Update that still runs afterwards cannot request the scene again.
    sceneLoaded = true;
    SceneManager::LoadScene("Splash");
    Debug::Log(status == TrackingAuthorizationStatus::Authorized ? "AUTHORIZED Splash Loading"
                                                                   : "DENIED Splash Loading");
}

void ATTAcess::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("sceneLoaded", sceneLoaded);
}
