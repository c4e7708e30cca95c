#pragma once
// What the four full-screen AdMob formats share: an advert object handed over
// by a successful load, shown at most once, with the same full-screen events.
// Every event is raised on the main thread from ServiceHub::Update; a shown
// advert ends with exactly one of closed or failed-to-show. After Destroy the
// object raises nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/AdMobTypes.h"
#include "platform/services/AdSimTypes.h"
#include "platform/services/ServiceEvent.h"

struct AdLoadResult;

class AdMobFullScreenAd : public std::enable_shared_from_this<AdMobFullScreenAd> {
  public:
    // Only a load makes these objects.
    class LoadKey {
        friend class AdMobFullScreenAd;
        LoadKey() = default;
    };

    AdMobFullScreenAd(LoadKey, AdCreative creative);
    virtual ~AdMobFullScreenAd() = default;
    AdMobFullScreenAd(const AdMobFullScreenAd&) = delete;
    AdMobFullScreenAd& operator=(const AdMobFullScreenAd&) = delete;

    // Loaded, not yet shown and not destroyed.
    bool CanShowAd() const { return !shown_ && !destroyed_; }
    void Destroy() { destroyed_ = true; }
    const std::string& AdUnitId() const { return creative_.adUnitId; }
    uint64_t Handle() const { return handle_; }

    ServiceEvent<> OnAdFullScreenContentOpened;
    ServiceEvent<> OnAdFullScreenContentClosed;
    ServiceEvent<const AdMobError&> OnAdFullScreenContentFailed;
    ServiceEvent<const AdMobAdValue&> OnAdPaid;
    ServiceEvent<> OnAdClicked;

    // A load's completion: the advert, or no advert and the error.
    template <class T>
    using LoadCallback = std::function<void(std::shared_ptr<T>, const std::optional<AdMobError>&)>;

  protected:
    template <class T>
    static void LoadAs(AdSimFormat format, const std::string& adUnitId, LoadCallback<T> onLoaded) {
        StartLoad(format, adUnitId,
                  [onLoaded = std::move(onLoaded)](const AdCreative* creative,
                                                   const std::optional<AdMobError>& error) {
                      if (!onLoaded) return;
                      if (creative)
                          onLoaded(std::make_shared<T>(LoadKey{}, *creative), std::nullopt);
                      else
                          onLoaded(nullptr, error);
                  });
    }

    // onReward is given for the rewarded forms and called once the advert was watched to the end.
    void ShowAd(std::function<void(const AdMobReward&)> onReward);
    AdMobReward Reward() const { return {creative_.rewardLabel, creative_.rewardAmount}; }

  private:
    static void StartLoad(AdSimFormat format, const std::string& adUnitId,
                          std::function<void(const AdCreative*, const std::optional<AdMobError>&)> done);

    AdCreative creative_;
    uint64_t handle_ = 0;
    bool shown_ = false;
    bool destroyed_ = false;
};
