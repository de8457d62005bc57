#pragma once
// The ads mediation service: rewarded and interstitial adverts by placement, and banner views.
// Every call-back is delivered on the main thread.
//
// HouseAds is the local stand-in: loads take `latencySeconds` and fill with probability
// `fillRate` (drawn from the game's random generator, so a seeded run repeats); a shown advert is
// a full-screen house advert that stays up `showSeconds` and then closes by itself, or earlier
// through Close() (the close button). A rewarded advert earns its reward only when it ran its
// full time. A banner view shows itself once loaded, until it is hidden. Time moves through
// Tick(), which also delivers the call-backs; the renderer asks showing() and banners() what to
// draw.
#include "engine/Signal.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class AdKind { Rewarded, Interstitial, Banner };

struct AdInfo {
    AdKind kind = AdKind::Rewarded;
    std::string placement{};
};

struct AdError {
    int code = 0;
    std::string message{};
};

struct AdReward {
    std::string label{};
    int amount = 0;
};

struct AdsPrivacy {
    bool userConsentDialog = true;
    std::string userAgreementUrl{};
    std::string privacyPolicyUrl{};
};

enum class BannerSize { StandardBanner, LargeBanner, SmartBanner, AdaptiveBanner, IABMediumRectangle };
enum class BannerVertical { Top, Bottom, Center };
enum class BannerHorizontal { Center, Left, Right };
struct BannerPosition {
    BannerHorizontal horizontal = BannerHorizontal::Center;
    BannerVertical vertical = BannerVertical::Bottom;
};
using BannerId = int;

struct FullScreenAdEvents {
    engine::Signal<const AdInfo&> loaded;
    engine::Signal<const AdError&> loadFailed;
    engine::Signal<const AdInfo&> opened;
    engine::Signal<const AdError&, const AdInfo&> openFailed;
    engine::Signal<const AdInfo&> closed;
};

struct RewardedAdEvents : FullScreenAdEvents {
    engine::Signal<const AdInfo&, const AdReward&> earned;
};

struct BannerEvents {
    engine::Signal<BannerId> loaded;
    engine::Signal<BannerId, const AdError&> loadFailed;
    engine::Signal<BannerId> opened;
    engine::Signal<BannerId, const AdError&> openFailed;
    engine::Signal<BannerId> closed;
    engine::Signal<BannerId, double> paidRevenue;
};

class AdsService {
public:
    virtual ~AdsService() = default;
    /// Starts the service; onInitialised(success, error) follows once.
    virtual void Initialise(const AdsPrivacy& privacy) = 0;
    virtual bool initialised() const = 0;
    /// Whether a failed rewarded load should hold back automatic reloads (kept for the mediation
    /// service's sake; the stand-in never reloads by itself).
    virtual void SetRewardedDelayAfterFailedLoad(bool delay) = 0;

    virtual bool IsRewardedLoaded() const = 0;
    virtual void LoadRewarded() = 0;
    virtual void ShowRewarded(const std::string& placement) = 0;
    virtual bool IsInterstitialLoaded() const = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;

    virtual BannerId CreateBanner(BannerSize size, BannerPosition position, const std::string& placement = {}) = 0;
    virtual void LoadBanner(BannerId id) = 0;
    virtual void ShowBanner(BannerId id) = 0;
    virtual void HideBanner(BannerId id) = 0;
    virtual void DestroyBanner(BannerId id) = 0;
    /// Moves the service on by unscaled (real) seconds and delivers the call-backs that are due;
    /// the game's ads façade calls it once a frame, on the main thread.
    virtual void Tick(double unscaledSeconds) = 0;

    engine::Signal<bool, const std::string&> onInitialised;
    RewardedAdEvents rewarded;
    FullScreenAdEvents interstitial;
    BannerEvents banner;
};

struct HouseAdsConfig {
    double fillRate = 1.0;
    double latencySeconds = 1.0;
    double showSeconds = 5.0;
};

/// A full-screen advert on screen.
struct ShowingAd {
    AdKind kind = AdKind::Interstitial;
    std::string placement{};
    double durationSeconds = 0;
    double remainingSeconds = 0;
};

struct BannerView {
    BannerId id = 0;
    BannerSize size = BannerSize::StandardBanner;
    BannerPosition position;
    std::string placement{};
    bool loaded = false;
    bool visible = false;
};

/// Size of a banner in density-independent pixels; 0 width means the full screen width.
struct BannerDimensions {
    int width = 0;
    int height = 0;
};
BannerDimensions DimensionsOf(BannerSize size);

class HouseAds final : public AdsService {
public:
    explicit HouseAds(HouseAdsConfig config);
    ~HouseAds() override;

    void Initialise(const AdsPrivacy& privacy) override;
    bool initialised() const override { return _initialised; }
    void SetRewardedDelayAfterFailedLoad(bool delay) override { _delayAfterFailedLoad = delay; }

    bool IsRewardedLoaded() const override { return _rewardedSlot == Slot::Ready; }
    void LoadRewarded() override;
    void ShowRewarded(const std::string& placement) override;
    bool IsInterstitialLoaded() const override { return _interstitialSlot == Slot::Ready; }
    void LoadInterstitial() override;
    void ShowInterstitial(const std::string& placement) override;

    BannerId CreateBanner(BannerSize size, BannerPosition position, const std::string& placement = {}) override;
    void LoadBanner(BannerId id) override;
    void ShowBanner(BannerId id) override;
    void HideBanner(BannerId id) override;
    void DestroyBanner(BannerId id) override;

    /// Real seconds, so that adverts run while the game is paused.
    void Tick(double unscaledSeconds) override;
    /// The close button of the advert on screen.
    void Close();
    std::optional<ShowingAd> showing() const { return _showing; }
    std::vector<BannerView> banners() const;
    const AdsPrivacy& privacy() const { return _privacy; }
    bool delayAfterFailedLoad() const { return _delayAfterFailedLoad; }

private:
    enum class Slot { Empty, Loading, Ready };
    struct BannerState {
        BannerView view;
        bool loading = false;
        double loadRemaining = 0;
    };
    bool Fills() const;
    void StartLoad(Slot& slot, double& remaining, AdKind kind);
    void AdvanceLoad(Slot& slot, double& remaining, double dt, FullScreenAdEvents& events, AdKind kind);
    void Show(Slot& slot, AdKind kind, const std::string& placement, FullScreenAdEvents& events);
    void Finish(bool ranFullTime);
    void Queue(std::function<void()> event) { _events.push_back(std::move(event)); }

    HouseAdsConfig _config;
    AdsPrivacy _privacy;
    bool _initialising = false;
    bool _initialised = false;
    bool _delayAfterFailedLoad = false;
    Slot _rewardedSlot = Slot::Empty;
    Slot _interstitialSlot = Slot::Empty;
    double _rewardedLoadRemaining = 0;
    double _interstitialLoadRemaining = 0;
    std::optional<ShowingAd> _showing;
    std::map<BannerId, BannerState> _banners;
    BannerId _nextBanner = 1;
    std::vector<std::function<void()>> _events;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace platform
