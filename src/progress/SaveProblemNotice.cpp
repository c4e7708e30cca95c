/*
 * Polls the save state each frame, raises a banner at the first failed save and takes it down
 * after showSeconds.
 */
#include "progress/SaveProblemNotice.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/Time.h"
#include "platform/storage/PrefsFlush.h"

void SaveProblemNotice::Update() {
    if (!banner) return;
    // shown_ is not cleared again, so this branch runs once per component.
    if (!shown_ && PrefsFlush::CannotSave()) {
        shown_ = true;
        hideAt_ = Time::unscaledTime + showSeconds;
        banner->SetActive(true);
    } else if (banner->activeSelf() && Time::unscaledTime >= hideAt_) {
        banner->SetActive(false);
    }
}

void SaveProblemNotice::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("shown", shown_);
    t("showSeconds", showSeconds);
    t.Copied(banner);
}
