#pragma once
// The consent forms of the simulated consent platform. The simulated person
// always makes a choice, which counts as consent obtained (declining
// personalised adverts still lets adverts be requested).
#include "platform/services/ConsentInformation.h"

class ConsentForm {
  public:
    // Shows the form when the status is Required; completes with an error or none.
    static void LoadAndShowConsentFormIfRequired(ConsentCompletion onComplete);
    static void ShowPrivacyOptionsForm(ConsentCompletion onComplete);
};
