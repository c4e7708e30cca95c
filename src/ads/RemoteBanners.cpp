/*
 * Asks for one banner per row when the scene starts and keeps the slots that were accepted, so
 * that the end of the scene passes just those slots to the hide call.
 */
#include "ads/RemoteBanners.h"

#include <nlohmann/json.hpp>

#include "ads/AdsCallerViaRemote.h"
#include "ads/AdsController.h"
#include "platform/core/FieldTable.h"

void RemoteBanners::Start() {
    if (!AdsCallerViaRemote::Instance) return;
    // A slot is kept only when the call returns true; a refused row leaves nothing to hide.
    for (const auto& row : rows)
        if (AdsCallerViaRemote::Instance->ShowBannerViaRemote(row.placement, row.slot)) shown_.push_back(row.slot);
}

void RemoteBanners::OnDestroy() {
    if (!AdsController::Instance) return;
    for (int slot : shown_) AdsController::Instance->HideBannerAd_Admob(slot);
}

void RemoteBanners::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show([this](Fields& out) {
        Fields list = Fields::array();
        for (const auto& row : rows) list.push_back({{"placement", row.placement}, {"slot", row.slot}});
        out["rows"] = std::move(list);
        out["shown"] = shown_;
    });
    t.Copied(rows);
}
