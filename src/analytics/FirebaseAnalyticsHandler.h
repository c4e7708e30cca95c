#pragma once
// The analytics event logger. Collection is switched on once the remote-configuration
// device check has passed; until then the game's own events are not sent.
#include <map>
#include <string>

#include "platform/core/Component.h"

class FirebaseAnalyticsHandler : public Behaviour {
    TT_COMPONENT(FirebaseAnalyticsHandler)
    void ListFields(FieldTable& t) override;
    static inline Ref<FirebaseAnalyticsHandler> Instance;
    bool isInitialized = false;

    void Awake() override;

    void InitializeFirebase_Analytics();

    void LogFirebaseEvent(const std::string& name);
    void LogFirebaseEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
    void LogFirebaseEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
    void LogFirebaseEvent_Group(const std::string& name, const std::string& group, const std::string& parameterName,
                                const std::string& parameterValue);
};
