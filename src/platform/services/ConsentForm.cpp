/*
 * Simulates the two consent forms. Each public call hands AfterForm a small function that checks
 * the consent state and records the choice; AfterForm runs it after the configured delay and then
 * passes its result to the completion. The choice is recorded before the completion runs, so that
 * handler already sees the new status.
 */
#include "platform/services/ConsentForm.h"

#include "platform/core/Log.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/ServiceScheduler.h"

namespace {
// Runs `form` after the form latency unless services.json makes forms fail.
void AfterForm(ConsentCompletion onComplete, std::function<std::optional<FormError>()> form) {
    const ConsentConfig& c = ServiceHub::Config().consent;
    // Copied into the task, which runs after this function has returned. A non-empty text replaces
    // the form, so no choice is recorded.
    const std::string error = c.formError;
    ServiceScheduler::After(c.seconds, [error, form = std::move(form), onComplete = std::move(onComplete)] {
        const std::optional<FormError> result =
            error.empty() ? form() : std::optional<FormError>(FormError{1, error});
        if (onComplete) onComplete(result);
    });
}
}  // namespace

void ConsentForm::LoadAndShowConsentFormIfRequired(ConsentCompletion onComplete) {
    AfterForm(std::move(onComplete), []() -> std::optional<FormError> {
        // Read when the form is due, not when it was asked for, so an Update that finishes in
        // between counts. NotRequired and Obtained complete without a form or an error.
        const ConsentStatus status = ConsentInformation::GetConsentStatus();
        if (status == ConsentStatus::Unknown)
            return FormError{3, "Consent information has not been updated; call Update first."};
        if (status == ConsentStatus::Required) {
            Debug::Log("Consent form shown (simulated); the user made a choice");
            ConsentInformation::Record(ConsentStatus::Obtained);
        }
        return std::nullopt;
    });
}

void ConsentForm::ShowPrivacyOptionsForm(ConsentCompletion onComplete) {
    AfterForm(std::move(onComplete), []() -> std::optional<FormError> {
        // True only after a successful Update that placed the user in the EEA, so a stored consent
        // alone is not enough here.
        if (!ConsentInformation::PrivacyOptionsRequired())
            return FormError{3, "The privacy options form is not required for this user."};
        Debug::Log("Privacy options form shown (simulated)");
        ConsentInformation::Record(ConsentStatus::Obtained);
        return std::nullopt;
    });
}
