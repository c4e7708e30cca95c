/*
 * Saves the preference store when a frame ends with it dirty. After a failed save EndFrame waits
 * until retryAt_, while a direct call to Flush tries at once. Flush and outside writers share one
 * g_cannotSave flag through NoteWrite, which logs only when the outcome changes.
 */
#include "platform/storage/PrefsFlush.h"

#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
bool g_cannotSave = false;
}

PrefsFlush::PrefsFlush() {
    if (Engine::Exists()) Engine::Get().AddSystem(this);
}

PrefsFlush::~PrefsFlush() {
    if (Engine::Exists()) Engine::Get().RemoveSystem(this);
}

bool PrefsFlush::CannotSave() { return g_cannotSave; }

void PrefsFlush::NoteWrite(bool saved) {
    if (saved) {
        if (g_cannotSave) Debug::Log("Progress is being saved again");
    } else if (!g_cannotSave) {
        Debug::LogError("Progress cannot be saved; the game plays on and keeps trying");
    }
    g_cannotSave = !saved;
}

void PrefsFlush::EndFrame() {
    if (!PlayerPrefs::IsDirty() || Clock::now() < retryAt_) return;
    Flush();
}

bool PrefsFlush::Flush() {
    if (!PlayerPrefs::IsDirty()) return true;
    const auto start = Clock::now();
    const bool saved = PlayerPrefs::Save();
    saveSeconds_ += std::chrono::duration<double>(Clock::now() - start).count();
    ++saves_;
    NoteWrite(saved);
    // The default time point lifts the wait, so the next dirty frame saves again.
    retryAt_ = saved ? Clock::time_point{} : Clock::now() + kRetryAfterFailure;
    return saved;
}
