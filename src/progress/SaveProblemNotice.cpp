#include "progress/SaveProblemNotice.h"

#include <nlohmann/json.hpp>

#include "platform/core/Time.h"
#include "platform/storage/PrefsFlush.h"

void SaveProblemNotice::Update() {
    if (!banner) return;
    if (!shown_ && PrefsFlush::CannotSave()) {
        shown_ = true;
        hideAt_ = Time::unscaledTime + showSeconds;
        banner->SetActive(true);
    } else if (banner->activeSelf() && Time::unscaledTime >= hideAt_) {
        banner->SetActive(false);
    }
}

void SaveProblemNotice::DescribeFields(Fields& out) const {
    Behaviour::DescribeFields(out);
    out["shown"] = shown_;
    out["showSeconds"] = showSeconds;
}
