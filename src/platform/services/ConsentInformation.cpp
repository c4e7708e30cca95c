/*
 * Keeps the consent status and the one stored answer behind it. The file is read on first use,
 * Update combines that answer with the user's region after a delay, and Record saves a new
 * consent. The status lives in shared variables that the consent forms read and change through
 * this class.
 */
#include "platform/services/ConsentInformation.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/ServiceScheduler.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Json.h"
#include "platform/storage/PersistentData.h"

namespace {
constexpr const char* kFileName = "consent.json";

bool g_loaded = false;
bool g_storedObtained = false;
bool g_updated = false;
bool g_inEea = false;
ConsentStatus g_status = ConsentStatus::Unknown;

// The stored answer, read on first use.
void EnsureLoaded() {
    if (g_loaded) return;
    // Set before reading, so a missing or broken file is tried, and warned about, only once.
    g_loaded = true;
    const auto path = PersistentData::File(kFileName);
    std::string text;
    if (!ReadFile(path, text)) return;
    nlohmann::json doc;
    std::string problem;
    if (!ParseJson(text, doc, problem)) {
        Debug::LogWarning(path.string() + ": not valid JSON: " + problem + "; asking for consent again");
        return;
    }
    // Anything but an object goes straight to the end iterator and is treated as no record.
    const auto status = doc.is_object() ? doc.find("status") : doc.end();
    if (status != doc.end() && status->is_string() && *status == "Obtained") {
        g_storedObtained = true;
        g_status = ConsentStatus::Obtained;
    } else {
        Debug::LogWarning(path.string() + ": not a consent record; asking for consent again");
    }
}
}  // namespace

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    return "Unknown";
}

bool ConsentInformation::CanRequestAds() {
    EnsureLoaded();
    // A stored consent makes this true even before Update has run in this session.
    return g_status == ConsentStatus::Obtained || g_status == ConsentStatus::NotRequired;
}

ConsentStatus ConsentInformation::GetConsentStatus() {
    EnsureLoaded();
    return g_status;
}

bool ConsentInformation::PrivacyOptionsRequired() {
    return g_updated && g_inEea;
}

void ConsentInformation::Update(const ConsentRequestParameters& parameters, ConsentCompletion onComplete) {
    EnsureLoaded();
    const ConsentConfig& c = ServiceHub::Config().consent;
    bool inEea = c.inEea;
    // The debug geography overrides the configured region in either direction; other values leave
    // it as configured.
    if (parameters.consentDebugSettings) {
        if (parameters.consentDebugSettings->debugGeography == DebugGeography::EEA) inEea = true;
        if (parameters.consentDebugSettings->debugGeography == DebugGeography::NotEEA) inEea = false;
    }
    const std::string error = c.updateError;
    ServiceScheduler::After(c.seconds, [inEea, error, onComplete = std::move(onComplete)] {
        // A failed update leaves the status as it was, so a consent loaded from the file still
        // allows adverts.
        if (!error.empty()) {
            if (onComplete) onComplete(FormError{1, error});
            return;
        }
        g_updated = true;
        g_inEea = inEea;
        // The stored answer matters only inside the EEA: there it gives Obtained, and without it
        // Required. Outside, the status is NotRequired whatever is stored.
        g_status = !inEea ? ConsentStatus::NotRequired
                          : (g_storedObtained ? ConsentStatus::Obtained : ConsentStatus::Required);
        if (onComplete) onComplete(std::nullopt);
    });
}

void ConsentInformation::Reset() {
    // Marks the file as read before it is removed, so no later call loads the old answer again.
    EnsureLoaded();
    g_storedObtained = false;
    g_updated = false;
    g_inEea = false;
    g_status = ConsentStatus::Unknown;
    std::error_code ec;
    // The error code form does not throw, and having no file to remove is fine.
    std::filesystem::remove(PersistentData::File(kFileName), ec);
}

// Does not load the stored answer itself; the consent forms get here after calls that have done
// so.
void ConsentInformation::Record(ConsentStatus status) {
    g_status = status;
    // Only the first consent is written, so later choices keep the file and its original time.
    if (status != ConsentStatus::Obtained || g_storedObtained) return;
    g_storedObtained = true;
    const nlohmann::json doc = {{"status", "Obtained"}, {"time", ServiceHub::TimeText(ServiceHub::Now())}};
    WriteFileAtomically(PersistentData::File(kFileName), doc.dump(2) + "\n");
}

// Forgets only what is in memory. The file stays and is read again on next use, as after a
// restart, whereas Reset deletes it.
void ConsentInformation::ResetState() {
    g_loaded = false;
    g_storedObtained = false;
    g_updated = false;
    g_inEea = false;
    g_status = ConsentStatus::Unknown;
}
