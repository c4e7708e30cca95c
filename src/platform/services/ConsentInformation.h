#pragma once
// The simulated user-consent platform: whether this user must be asked, what
// they answered, and whether adverts may be requested. The answer is kept in
// consent.json in the persistent-data folder, so a second launch can request
// adverts at once, until Reset.
#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
const char* ConsentStatusName(ConsentStatus status);

enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> consentDebugSettings;
};

struct FormError {
    int errorCode = 0;
    std::string message;
};

using ConsentCompletion = std::function<void(const std::optional<FormError>&)>;

class ConsentInformation {
  public:
    // True when consent was obtained or is not required here.
    static bool CanRequestAds();
    static ConsentStatus GetConsentStatus();
    // Works out whether this user must be asked (inside the EEA, real or by the
    // debug geography). Completes later with an error or none.
    static void Update(const ConsentRequestParameters& parameters, ConsentCompletion onComplete);
    // Forgets the stored answer.
    static void Reset();

    // Whether the privacy-options form applies (the user is in the EEA).
    static bool PrivacyOptionsRequired();

  private:
    friend class ConsentForm;
    friend class ServiceHub;
    static void Record(ConsentStatus status);
    static void ResetState();
};
