/*
 * Runs the service's dependency check when OnFireBase is called and acts on the answer. Success
 * sets the flag that the remote-configuration handler polls before it starts, then starts
 * analytics if its handler exists. Failure is logged and passed on through the handler's failure
 * event, and the flag stays as it was.
 */
#include "remote/FireBaseInitializer.h"

#include <nlohmann/json.hpp>

#include "analytics/FirebaseAnalyticsHandler.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/RemoteConfigService.h"
#include "remote/FirebaseRemoteConfigHandler.h"

void FireBaseInitializer::Awake() {
    if (Instance) return;
    Instance = Ref<FireBaseInitializer>(this);
    if (!transform()->parent()) DontDestroyOnLoad(gameObject());
}

void FireBaseInitializer::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("_dependencyStatus", [this] { return DependencyStatusName(_dependencyStatus); });
    t("_firebaseInitialized", _firebaseInitialized);
    t.Copied(_dependencyStatus);
}

void FireBaseInitializer::OnFireBase() {
    Ref<FireBaseInitializer> self(this);
    RemoteConfigService::CheckAndFixDependencies([self](DependencyStatus status) {
        // The answer arrives through a callback, by which time this component may have been
        // destroyed; the Ref then tests false.
        if (!self) return;
        self->_dependencyStatus = status;
        if (status == DependencyStatus::Available) {
            self->InitializeFirebase();
            return;
        }
        Debug::LogError(std::string("Could not resolve all Firebase dependencies: ") + DependencyStatusName(status));
        // The handler will never fetch now: tell the back-ends to start on the ids they hold.
        FirebaseRemoteConfigHandler::RemoteConfigureFailed.Raise();
    });
}

void FireBaseInitializer::InitializeFirebase() {
    _firebaseInitialized = true;
    if (FirebaseAnalyticsHandler::Instance) FirebaseAnalyticsHandler::Instance->InitializeFirebase_Analytics();
}
