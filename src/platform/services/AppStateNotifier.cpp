/*
 * Tracks whether the application is in the foreground and tells listeners about changes through
 * the scheduler.
 */
#include "platform/services/AppStateNotifier.h"

#include "platform/services/ServiceScheduler.h"

namespace {
AppState g_state = AppState::Foreground;
ServiceEvent<AppState> g_changed;

void Change(AppState state) {
    if (state == g_state) return;  // focus events repeat; listeners want changes
    // Updated at once, so Current() can be ahead of what listeners have heard. Each task captures
    // its own state, so a quick switch away and back raises two events rather than the latest
    // state twice.
    g_state = state;
    ServiceScheduler::After(0.0, [state] { g_changed.Raise(state); });
}
}  // namespace

const char* AppStateName(AppState state) {
    return state == AppState::Background ? "Background" : "Foreground";
}

ServiceEvent<AppState>& AppStateNotifier::AppStateChanged() {
    return g_changed;
}
AppState AppStateNotifier::Current() {
    return g_state;
}
void AppStateNotifier::RaiseBackground() {
    Change(AppState::Background);
}
void AppStateNotifier::RaiseForeground() {
    Change(AppState::Foreground);
}

void AppStateNotifier::Reset() {
    g_state = AppState::Foreground;
    g_changed.RemoveAllListeners();
}
