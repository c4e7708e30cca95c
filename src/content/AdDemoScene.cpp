/*
 * Builds a scene with a status line and three buttons, each asking the ad network for one kind of
 * advert. A button calls a Show method of AdDemo, which starts a load; the reply arrives in a
 * callback that reports to the status line or shows the advert. Callbacks hold a Ref to the
 * component and test it before use, so a reply that comes after the component is gone does
 * nothing.
 */
#include "content/AdDemoScene.h"

#include <memory>

#include "content/BootScenes.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTable.h"
#include "platform/render/Camera.h"
#include "platform/services/AdMobBannerView.h"
#include "platform/services/AdMobInterstitialAd.h"
#include "platform/services/AdMobRewardedAd.h"
#include "platform/services/AdMobSdk.h"

namespace {
constexpr const char* kBannerUnit = "demo-banner";
constexpr const char* kInterstitialUnit = "demo-interstitial";
constexpr const char* kRewardedUnit = "demo-rewarded";

class AdDemo : public Behaviour {
    TT_COMPONENT(AdDemo)
    void ListFields(FieldTable& t) override {
        Behaviour::ListFields(t);
        t.Copied(status);
    }
    AdDemo() = default;
    Ref<Text> status;

    void Start() override {
        Say("Starting the ad network...");
        Ref<AdDemo> self(this);
        AdMobSdk::Initialize([self](const std::optional<InitializationStatus>&) {
            if (self) self->Say("Ready: choose an advert");
        });
    }

    void ShowBanner() {
        // Assigning the new view destroys the one from an earlier press, so the component owns one
        // banner at a time.
        banner_ = std::make_unique<AdMobBannerView>(kBannerUnit, AdMobAdSize::Banner(), AdMobAdPosition::Bottom);
        Ref<AdDemo> self(this);
        // Both listeners are added before LoadAd, so a load that answers at once is still heard.
        banner_->OnBannerAdLoaded.AddListener([self] { if (self) self->Say("Banner loaded"); });
        banner_->OnBannerAdLoadFailed.AddListener([self](const AdMobError& e) {
            if (self) self->Say("Banner failed: " + e.message);
        });
        banner_->LoadAd({});
        banner_->Show();
        Say("Loading a banner...");
    }

    void ShowInterstitial() {
        Say("Loading an interstitial...");
        Ref<AdDemo> self(this);
        AdMobInterstitialAd::Load(kInterstitialUnit, {}, [self](std::shared_ptr<AdMobInterstitialAd> ad,
                                                               const std::optional<AdMobError>& error) {
            if (!self) return;
            if (!ad) return self->Say("Interstitial failed: " + error->message);
            // Kept in a member so that the advert outlives this callback, whose own pointer goes
            // when it returns.
            self->interstitial_ = ad;
            ad->Show();
        });
    }

    void ShowRewarded() {
        Say("Loading a rewarded advert...");
        Ref<AdDemo> self(this);
        AdMobRewardedAd::Load(kRewardedUnit, {}, [self](std::shared_ptr<AdMobRewardedAd> ad,
                                                       const std::optional<AdMobError>& error) {
            if (!self) return;
            if (!ad) return self->Say("Rewarded failed: " + error->message);
            self->rewarded_ = ad;
            ad->Show([self](const AdMobReward& reward) {
                // The cast drops a fraction: an amount of 2.5 would read as 2.
                if (self) self->Say("Reward earned: " + std::to_string(static_cast<int>(reward.amount)) + " " + reward.type);
            });
        });
    }

private:
    void Say(const std::string& text) {
        // BuildAdDemoScene sets the label after adding the component; text sent before that is
        // dropped.
        if (status) status->text = text;
    }
    std::unique_ptr<AdMobBannerView> banner_;
    std::shared_ptr<AdMobInterstitialAd> interstitial_;
    std::shared_ptr<AdMobRewardedAd> rewarded_;
};
}  // namespace

void BuildAdDemoScene() {
    EnsurePluginCanvas();
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = palette::Night;
    ui::EventSystemObject();
    auto* canvas = ui::Canvas("Canvas");
    Transform* c = canvas->transform();
    ui::Label(c, "Title", "AD NETWORK DEMO", {{0.5f, 0.85f}, {0, 0}, {1400, 160}}, 90, TextAnchor::MiddleCenter,
              palette::Sun);
    auto* demo = canvas->AddComponent<AdDemo>();
    demo->status = Ref<Text>(ui::Label(c, "Status", "", {{0.5f, 0.7f}, {0, 0}, {1400, 80}}, 40));
    Ref<AdDemo> d(demo);
    // Anchor heights 0.55, 0.4 and 0.25 space the buttons 0.15 of the canvas apart. On a canvas
    // 1080 units high that is 162, leaving 42 between buttons 120 high.
    ui::TextButton(c, "BannerButton", "SHOW BANNER", {{0.5f, 0.55f}, {0, 0}, {640, 120}}, palette::Sky,
                   [d] { if (d) d->ShowBanner(); });
    ui::TextButton(c, "InterstitialButton", "SHOW INTERSTITIAL", {{0.5f, 0.4f}, {0, 0}, {640, 120}}, palette::Grass,
                   [d] { if (d) d->ShowInterstitial(); });
    ui::TextButton(c, "RewardedButton", "SHOW REWARDED", {{0.5f, 0.25f}, {0, 0}, {640, 120}}, palette::Alert,
                   [d] { if (d) d->ShowRewarded(); });
}
