#pragma once
// Writes the preference store through: whatever a frame changed is on disk when the
// frame ends, so a kill or a power cut loses at most that one frame.
#include <chrono>

#include "platform/core/Engine.h"

class PrefsFlush : public EngineSystem {
  public:
    const char* SystemName() const override { return "preferences"; }
    // Joins the running engine's frame, if there is one, until destroyed.
    PrefsFlush();
    ~PrefsFlush() override;
    PrefsFlush(const PrefsFlush&) = delete;
    PrefsFlush& operator=(const PrefsFlush&) = delete;

    void EndFrame() override;

    // Saves now if anything changed (also at quit). False when the write failed.
    bool Flush();

    // True once a write has failed and none has succeeded since: progress is not being kept.
    static bool CannotSave();
    // Other player files (the save record) report their writes here too.
    static void NoteWrite(bool saved);

    int saves() const { return saves_; }
    double saveSeconds() const { return saveSeconds_; }

  private:
    using Clock = std::chrono::steady_clock;
    // After a failure, wait before trying again rather than failing (and logging) every frame.
    static constexpr std::chrono::seconds kRetryAfterFailure{5};

    Clock::time_point retryAt_{};
    int saves_ = 0;
    double saveSeconds_ = 0;
};
