#pragma once
// Checks that the remote-configuration service can run on this device, marks it usable and
// then starts the analytics event logger. Kept for the whole run; the placement table calls
// OnFireBase once its first fetch is done.
#include "platform/core/Component.h"
#include "platform/services/RemoteConfigTypes.h"

class FireBaseInitializer : public Behaviour {
    TT_COMPONENT(FireBaseInitializer)
    void ListFields(FieldTable& t) override;
    static inline Ref<FireBaseInitializer> Instance;

    DependencyStatus _dependencyStatus = DependencyStatus::UnavailableOther;
    bool _firebaseInitialized = false;

    void Awake() override;

    void OnFireBase();
    void InitializeFirebase();
};
