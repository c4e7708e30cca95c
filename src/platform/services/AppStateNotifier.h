#pragma once
// The application going to the background and coming back, as the ad SDK
// reports it. The window raises these from its focus changes; listeners hear
// about each real change once, on the next ServiceHub::Update.
#include "platform/services/ServiceEvent.h"

enum class AppState { Background = 0, Foreground = 1 };

const char* AppStateName(AppState state);

class AppStateNotifier {
  public:
    static ServiceEvent<AppState>& AppStateChanged();
    static AppState Current();

    static void RaiseBackground();
    static void RaiseForeground();

  private:
    friend class ServiceHub;
    static void Reset();
};
