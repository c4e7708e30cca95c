/*
 * Covers what the game asks of the machine it runs on: opening web addresses, memory size, system
 * language and tracking permission. Each test swaps the real source for a controlled one, such as
 * a launcher callback, an override value or a changed environment variable. Overrides are also
 * taken away again to check that the earlier answer returns.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ServicesFixture.h"
#include "platform/services/Device.h"
#include "platform/services/TrackingPermission.h"

namespace {
class DeviceServices : public ServicesFixture {};

// Sets an environment variable for one scope.
class ScopedEnv {
  public:
    // A null value removes the variable for the scope. The name is kept as a pointer, so it must
    // outlive the object, as string literals do. The old value is copied into a string before the
    // change, because setenv may invalidate what getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // An empty old_ stands for "was not set", so the variable is removed instead of being given an
    // empty value.
    ~ScopedEnv() { old_.empty() ? ::unsetenv(name_) : ::setenv(name_, old_.c_str(), 1); }

  private:
    const char* name_;
    std::string old_;
};
}  // namespace

TEST_F(DeviceServices, OnlyPlainWebAddressesAreOpened) {
    std::vector<std::string> launched;
    // Records the address instead of opening anything, so the test can tell which ones got past
    // the check.
    Device::SetUrlLauncher([&](const std::string& url) {
        launched.push_back(url);
        return true;
    });
    const char* refused[] = {
        "file:///etc/passwd",        "javascript:alert(1)",
        "ftp://example.com/file",    "https://example.com/;rm -rf ~",
        "https://example.com/$(id)", "https://example.com/`id`",
        "https://example.com/a|b",   "https://example.com/a>b",
        "https://example.com/a b",   "https://example.com/\nx",
        "https://example.com/'x'",   "https://",
        "http:///etc/passwd",        "",
    };
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        // Cleared for each address, so that a refusal logged for an earlier one cannot satisfy the
        // check.
        log.clear();
        EXPECT_FALSE(Device::OpenUrl(url));
        EXPECT_TRUE(Logged("Refused to open"));
    }
    EXPECT_TRUE(launched.empty());
    EXPECT_FALSE(Logged("\n")) << "a refused address must not put raw control characters in the log";

    const char* allowed[] = {"https://play.google.com/store/apps/details?id=com.torque.town",
                             "http://example.com/privacy#top", "HTTPS://EXAMPLE.COM/Policy"};
    for (const char* url : allowed) EXPECT_TRUE(Device::OpenUrl(url)) << url;
    // The launcher must get each address unchanged and in order; the upper-case scheme is accepted
    // without being rewritten.
    EXPECT_EQ(launched, std::vector<std::string>(std::begin(allowed), std::end(allowed)));
}

TEST_F(DeviceServices, MemoryComesFromTheSystemUnlessOverridden) {
    const int real = Device::SystemMemoryMB();
    EXPECT_GT(real, 0);
    Device::SetSystemMemoryOverrideMB(3584);
    EXPECT_EQ(Device::SystemMemoryMB(), 3584);
    // Zero means no override, so the size reported by the system comes back.
    Device::SetSystemMemoryOverrideMB(0);
    EXPECT_EQ(Device::SystemMemoryMB(), real);
}

TEST_F(DeviceServices, SystemLanguageIsNamedFromTheLocale) {
    // LC_ALL and LC_MESSAGES take precedence over LANG, so both are removed for the whole test to
    // let LANG decide.
    ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr);
    struct Case {
        const char* lang;
        const char* name;
    };
    // The encoding suffix is optional, the plain C locale counts as English, and a language
    // without a known name gives "Unknown".
    for (const Case& c : {Case{"de_DE.UTF-8", "German"}, Case{"pt_BR", "Portuguese"}, Case{"C", "English"},
                          Case{"xx_YY", "Unknown"}}) {
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(Device::SystemLanguage(), c.name) << c.lang;
    }
}

TEST_F(DeviceServices, TrackingStatusIsNotDeterminedOnTheDesktopUntilSet) {
    EXPECT_EQ(TrackingPermission::Status(), TrackingAuthorizationStatus::NotDetermined);
    TrackingPermission::SetStatus(TrackingAuthorizationStatus::Authorized);
    EXPECT_EQ(TrackingPermission::Status(), TrackingAuthorizationStatus::Authorized);
    // A configured status replaces the one set in code, and the reset below drops both.
    Configure(R"({"trackingStatus": "denied"})");
    EXPECT_EQ(TrackingPermission::Status(), TrackingAuthorizationStatus::Denied);
    ServiceHub::Reset();
    EXPECT_EQ(TrackingPermission::Status(), TrackingAuthorizationStatus::NotDetermined);
}
