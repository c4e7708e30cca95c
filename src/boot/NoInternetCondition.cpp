/*
 * Probes a URL and turns each answer into the panel's visibility and the _hasInternet flag. The
 * automatic loop and CheckNow each start a probe, wait frame by frame until its shared answer
 * leaves -1, then pass it to OnProbeResult, which alone changes the state.
 */
#include "boot/NoInternetCondition.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "boot/RemoteSwitch.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"

void NoInternetCondition::Start() {
    if (autoCheckAtStart) StartCoroutine(AutoCheckLoop());
}

// Runs beside the automatic loop, so two probes can be pending; the answer handled last decides
// the state.
void NoInternetCondition::CheckNow() { StartCoroutine(CheckConnection()); }

Routine NoInternetCondition::AutoCheckLoop() {
    for (;;) {
        const auto answer = Probe();
        while (*answer < 0) co_await NextFrame{};
        OnProbeResult(*answer == 1);
        // The interval starts after the answer: a reply taking 1 s with an interval of 3 puts
        // probes about 4 s apart.
        co_await WaitForSeconds{checkInterval};
    }
}

Routine NoInternetCondition::CheckConnection() {
    const auto answer = Probe();
    while (*answer < 0) co_await NextFrame{};
    OnProbeResult(*answer == 1);
}

std::shared_ptr<int> NoInternetCondition::Probe() {
    // The answer comes back on the main thread; a guard gone by then (its scene unloaded)
    // leaves the handle empty and the answer is dropped.
    auto answer = std::make_shared<int>(-1);
    Ref<NoInternetCondition> self(this);
    HttpClient::Get(probeUrl, kTimeoutSeconds, [answer, self](const HttpResponse& response) {
        if (self) *answer = response.Succeeded() ? 1 : 0;
    });
    // Shared ownership keeps the value alive for the callback even if the waiting coroutine has
    // ended.
    return answer;
}

void NoInternetCondition::OnProbeResult(bool reached) {
    // With any other value the answer is ignored, and the panel and flag stay as they were.
    if (RemoteSwitch("NoInternetCheck_Enable_1") != 1) return;
    if (reached) {
        // Logs only on a change, while the panel is set again on every answer.
        if (!_hasInternet) Debug::Log("Internet Restored!");
        if (noInternetPanel) noInternetPanel->SetActive(false);
        _hasInternet = true;
    } else {
        if (_hasInternet) Debug::Log("Internet Connection Lost.");
        if (noInternetPanel) noInternetPanel->SetActive(true);
        _hasInternet = false;
    }
}

void NoInternetCondition::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("hasInternet", _hasInternet);
    t("checkInterval", checkInterval);
    t("probeUrl", probeUrl);
    t.Copied(noInternetPanel);
    t.Copied(autoCheckAtStart);
}
