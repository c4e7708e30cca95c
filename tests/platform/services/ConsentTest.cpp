/*
 * Walks the consent flow through its states: an update finds out whether consent is needed, the
 * form obtains it, and CanRequestAds follows from the resulting status. The status is stored in
 * consent.json, so ServiceHub::Reset stands in for a new launch, while ConsentInformation::Reset
 * erases the record itself. Errors come back as an optional FormError, where an empty one means
 * success.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ServicesFixture.h"
#include "platform/services/ConsentForm.h"
#include "platform/services/ConsentInformation.h"

namespace {
class Consent : public ServicesFixture {
  protected:
    // Debug settings are left unset for Disabled, so the configured region decides. Capturing p by
    // reference works because Wait returns only after the request has been started and given its
    // time.
    std::optional<FormError> UpdateAndWait(DebugGeography geography = DebugGeography::Disabled) {
        ConsentRequestParameters p;
        if (geography != DebugGeography::Disabled)
            p.consentDebugSettings = ConsentDebugSettings{geography, {}};
        return Wait([&](ConsentCompletion done) { ConsentInformation::Update(p, std::move(done)); });
    }
    // Starts one operation and insists that its completion comes later, not inside the call. The
    // completion writes to locals of this function, so it must arrive within the one second
    // advanced here. EXPECT_FALSE on the result therefore means "no error".
    static std::optional<FormError> Wait(const std::function<void(ConsentCompletion)>& start) {
        bool finished = false;
        std::optional<FormError> error;
        start([&](const std::optional<FormError>& e) {
            finished = true;
            error = e;
        });
        EXPECT_FALSE(finished);
        Advance(1.0);
        EXPECT_TRUE(finished);
        return error;
    }
};
}  // namespace

TEST_F(Consent, OutsideTheEeaNothingIsAsked) {
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(ConsentInformation::CanRequestAds());
    EXPECT_FALSE(UpdateAndWait());
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::NotRequired);
    EXPECT_TRUE(ConsentInformation::CanRequestAds());
    EXPECT_FALSE(Wait(ConsentForm::LoadAndShowConsentFormIfRequired));
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::NotRequired);
    EXPECT_TRUE(Wait(ConsentForm::ShowPrivacyOptionsForm));  // not required here
}

TEST_F(Consent, InTheEeaTheFormObtainsConsentWhichIsRememberedUntilReset) {
    EXPECT_FALSE(UpdateAndWait(DebugGeography::EEA));
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required);
    EXPECT_FALSE(ConsentInformation::CanRequestAds());
    EXPECT_FALSE(Wait(ConsentForm::LoadAndShowConsentFormIfRequired));
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(ConsentInformation::CanRequestAds());
    EXPECT_FALSE(Wait(ConsentForm::ShowPrivacyOptionsForm));

    // The next launch may request adverts before any update.
    ServiceHub::Reset();
    // The reset dropped what was in memory, so this answer can come only from the stored record.
    EXPECT_TRUE(ConsentInformation::CanRequestAds());
    EXPECT_FALSE(UpdateAndWait(DebugGeography::EEA));
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);

    ConsentInformation::Reset();
    EXPECT_FALSE(ConsentInformation::CanRequestAds());
    EXPECT_FALSE(std::filesystem::exists(dir / "consent.json"));
    // Reading the status after another restart shows that nothing on disk brings the old consent
    // back.
    ServiceHub::Reset();
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
}

TEST_F(Consent, ConfiguredFailuresReachTheCompletions) {
    Configure(R"({"consent": {"inEea": true, "updateError": "No connection", "formError": "Form broken"}})");
    const auto update = UpdateAndWait();
    ASSERT_TRUE(update);
    EXPECT_EQ(update->message, "No connection");
    // A failed update leaves the status untouched instead of guessing a region.
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
    const auto form = Wait(ConsentForm::LoadAndShowConsentFormIfRequired);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->message, "Form broken");

    Configure(R"({"consent": {"inEea": true}})");
    // The form needs an earlier successful update. The only one so far failed, so an error is
    // expected even though formError is no longer configured.
    EXPECT_TRUE(Wait(ConsentForm::LoadAndShowConsentFormIfRequired));  // no update yet
    EXPECT_FALSE(UpdateAndWait(DebugGeography::NotEEA));               // debug geography wins
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::NotRequired);
}

// A status that is not text once ended the game when the record was read.
TEST_F(Consent, AStoredRecordOfTheWrongShapeMeansAskingAgain) {
    // copy_file without options fails if the target exists, so this relies on the test directory
    // holding no consent.json yet.
    std::filesystem::copy_file(std::filesystem::path(TT_FIXTURES_DIR) / "consent" / "status-number.json",
                               dir / "consent.json");
    // Forces the record to be read again from disk, where the malformed status must count as no
    // answer.
    ServiceHub::Reset();
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(ConsentInformation::CanRequestAds());
}
