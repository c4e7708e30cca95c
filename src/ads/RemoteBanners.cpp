#include "ads/RemoteBanners.h"

#include <nlohmann/json.hpp>

#include "ads/AdsController.h"

void RemoteBanners::Start() {
    if (!AdsController::Instance) return;
    for (const auto& row : rows)
        if (AdsController::Instance->ShowBannerAd_Placement(row.placement, row.slot)) shown_.push_back(row.slot);
}

void RemoteBanners::OnDestroy() {
    if (!AdsController::Instance) return;
    for (int slot : shown_) AdsController::Instance->HideBannerAd_Admob(slot);
}

void RemoteBanners::DescribeFields(Fields& out) const {
    Behaviour::DescribeFields(out);
    Fields list = Fields::array();
    for (const auto& row : rows) list.push_back({{"placement", row.placement}, {"slot", row.slot}});
    out["rows"] = std::move(list);
    out["shown"] = shown_;
}
