#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Ads.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/Review.h"
#include "engine/platform/ServiceLog.h"
#include "engine/platform/WebClient.h"

namespace engine {

// Each recorder stands in front of whichever service is installed (it reads the slot anew on
// every call), writes the call to the log and hands it on, so every implementation is logged the
// same way. Queries (isLoaded) and polls are not calls to log.

class RecordingAds : public Ads {
  public:
    RecordingAds(Ads*& inner, ServiceLog& log) : inner_(inner), log_(log) {}

    void initialize(std::function<void()> onInitialized) override;
    AdHandle createBanner(const std::string& adUnitId, BannerSize size,
                          AdPosition position) override;
    void loadBanner(AdHandle banner, const AdRequest& request) override;
    void showBanner(AdHandle banner) override;
    void hideBanner(AdHandle banner) override;
    void destroyBanner(AdHandle banner) override;
    AdHandle createInterstitial(const std::string& adUnitId,
                                InterstitialListener listener) override;
    void loadInterstitial(AdHandle interstitial, const AdRequest& request) override;
    bool isInterstitialLoaded(AdHandle interstitial) const override;
    void showInterstitial(AdHandle interstitial) override;
    void destroyInterstitial(AdHandle interstitial) override;
    void setRewardedVideoListener(RewardedVideoListener listener) override;
    void loadRewardedVideo(const AdRequest& request, const std::string& adUnitId) override;
    bool isRewardedVideoLoaded() const override;
    void showRewardedVideo() override;
    void poll() override { inner_->poll(); }

  private:
    void record(const std::string& call, const std::string& unit,
                const AdRequest* request = nullptr);
    Ads*& inner_;
    ServiceLog& log_;
    std::map<AdHandle, std::string> units_;  // the unit of each banner and interstitial
    std::string rewardedUnit_;
};

class RecordingAnalytics : public Analytics {
  public:
    RecordingAnalytics(Analytics*& inner, ServiceLog& log) : inner_(inner), log_(log) {}

    void checkAndFixDependencies(std::function<void(DependencyStatus)> onDone) override;
    void setCollectionEnabled(bool enabled) override;
    void logEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;

  private:
    Analytics*& inner_;
    ServiceLog& log_;
};

class RecordingNotifications : public Notifications {
  public:
    RecordingNotifications(Notifications*& inner, ServiceLog& log) : inner_(inner), log_(log) {}

    void registerChannel(const NotificationChannel& channel) override;
    void schedule(const Notification& notification) override;
    void cancelScheduled(int id) override;
    void cancelAllScheduled() override;
    void cancelAllDisplayed() override;
    void poll(std::chrono::system_clock::time_point now) override { inner_->poll(now); }

  private:
    Notifications*& inner_;
    ServiceLog& log_;
};

class RecordingReview : public Review {
  public:
    RecordingReview(Review*& inner, ServiceLog& log) : inner_(inner), log_(log) {}

    void requestReviewFlow(std::function<void(bool ok, ReviewInfo info)> onDone) override;
    void launchReviewFlow(ReviewInfo info, std::function<void()> onDone) override;

  private:
    Review*& inner_;
    ServiceLog& log_;
};

// Logs each GET when it is sent and again, with its outcome, at the first poll that finds it
// finished.
class RecordingWebClient : public WebClient {
  public:
    RecordingWebClient(WebClient*& inner, ServiceLog& log) : inner_(inner), log_(log) {}

    std::shared_ptr<WebRequest> get(const std::string& url) override;
    void poll() override;

  private:
    void recordOutcome(const WebRequest& request);
    WebClient*& inner_;
    ServiceLog& log_;
    std::vector<std::shared_ptr<WebRequest>> open_;
};

}  // namespace engine
