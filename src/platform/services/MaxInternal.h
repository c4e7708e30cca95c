/*
 * Holds the per-ad-unit state of the MAX-style SDK, reached through the single GetState, and
 * declares the helpers that turn simulator values into the SDK's own types.
 */
#pragma once
// State and translations the MAX-style SDK's two source files share.
#include <map>
#include <optional>
#include <string>

#include "platform/services/AdSimulator.h"
#include "platform/services/MaxTypes.h"
#include "platform/services/ServiceScheduler.h"

namespace max_internal {
// Error codes for failures the SDK raises itself; simulator load failures bring their own.
constexpr int kNotInitializedCode = -1;
constexpr int kAlreadyShowingCode = -23;
constexpr int kNotReadyCode = -24;

struct AdView {
    AdSimFormat format = AdSimFormat::Banner;
    AdSimulator::BannerId banner = 0;
    AdSimulator::LoadTicket loadTicket = 0;
    ServiceScheduler::TimerId refreshTimer = 0;
    bool autoRefresh = false;
    bool loaded = false;
};

// A finished load moves from loadTicket to ready, and showing empties ready again.
struct FullScreenUnit {
    AdSimulator::LoadTicket loadTicket = 0;
    std::optional<AdCreative> ready;
    bool showing = false;
};

struct State {
    bool initialized = false;
    bool initializing = false;
    std::map<std::string, AdView> adViews;  // banners and medium rectangles by ad unit id
    std::map<std::string, std::map<std::string, std::string>> extraParameters;
    // Keyed by format as well as id, so one id used in two formats has two separate units.
    std::map<std::pair<AdSimFormat, std::string>, FullScreenUnit> fullScreen;
};
State& GetState();

const char* FormatText(AdSimFormat format);
MaxAdInfo InfoFor(AdSimFormat format, const std::string& adUnitId, const AdCreative* creative = nullptr);
MaxErrorInfo ErrorFor(int code, const std::string& message);
ScreenAnchor ToScreenAnchor(MaxAdPosition position);
}  // namespace max_internal
