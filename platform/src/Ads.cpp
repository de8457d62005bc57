/*
 * Simulates an advert service with timers and a fill rate instead of a network. Load and show
 * calls change state at once but only queue their events; Tick moves the timers on and then
 * delivers what has gathered. A full-screen slot goes from Empty through Loading to Ready and is
 * emptied again when its advert is shown, while banners live in a map by id. Nothing loads until
 * Initialise has been called and a Tick has followed it.
 */
#include "platform/Ads.h"

#include "engine/Random.h"

namespace platform {

namespace {
constexpr int kNotInitialised = 1;
constexpr int kNoFill = 3;
constexpr int kNotReady = 4;
constexpr int kAlreadyShowing = 5;
}  // namespace

// Smart and adaptive banners have no fixed width and report 0, which callers must handle. The last
// return serves a value outside the enumeration.
BannerDimensions DimensionsOf(BannerSize size) {
    switch (size) {
        case BannerSize::StandardBanner: return {320, 50};
        case BannerSize::LargeBanner: return {320, 100};
        case BannerSize::IABMediumRectangle: return {300, 250};
        case BannerSize::SmartBanner:
        case BannerSize::AdaptiveBanner: return {0, 50};
    }
    return {320, 50};
}

HouseAds::HouseAds(HouseAdsConfig config) : _config(config) {}
HouseAds::~HouseAds() = default;

// The service becomes ready in the next Tick, so a load asked for before then still fails. A
// repeated call is ignored together with its privacy choices.
void HouseAds::Initialise(const AdsPrivacy& privacy) {
    if (_initialising || _initialised) return;
    _privacy = privacy;
    _initialising = true;
}

// The two ends are settled without drawing a random number, so 1 fills without fail and 0 leaves
// every load unfilled.
bool HouseAds::Fills() const {
    if (_config.fillRate >= 1.0) return true;
    if (_config.fillRate <= 0.0) return false;
    return engine::Random::value() < static_cast<float>(_config.fillRate);
}

// A call while the slot is Loading or Ready does nothing and raises no event. When the service is
// not initialised the slot stays Empty, so the caller can try again later.
void HouseAds::StartLoad(Slot& slot, double& remaining, AdKind kind) {
    if (slot != Slot::Empty) return;  // one advert of each kind at a time
    if (!_initialised) {
        // The cast gives both branches one type, since rewarded also has an earned event.
        FullScreenAdEvents& events = kind == AdKind::Rewarded ? static_cast<FullScreenAdEvents&>(rewarded) : interstitial;
        Queue([&events] { events.loadFailed(AdError{kNotInitialised, "the ads service is not initialised"}); });
        return;
    }
    slot = Slot::Loading;
    remaining = _config.latencySeconds;
}

void HouseAds::LoadRewarded() { StartLoad(_rewardedSlot, _rewardedLoadRemaining, AdKind::Rewarded); }
void HouseAds::LoadInterstitial() { StartLoad(_interstitialSlot, _interstitialLoadRemaining, AdKind::Interstitial); }

// With a latency of 0.5 and ticks of 0.2 the remainder goes 0.3, 0.1, -0.1, so the third tick
// settles the load. A latency of 0 settles on the next tick. An unfilled slot returns to Empty,
// ready for another attempt.
void HouseAds::AdvanceLoad(Slot& slot, double& remaining, double dt, FullScreenAdEvents& events, AdKind kind) {
    if (slot != Slot::Loading) return;
    remaining -= dt;
    if (remaining > 0) return;
    if (Fills()) {
        slot = Slot::Ready;
        Queue([&events, kind] { events.loaded(AdInfo{kind, {}}); });
    } else {
        slot = Slot::Empty;
        Queue([&events] { events.loadFailed(AdError{kNoFill, "no fill"}); });
    }
}

// Only one full-screen advert runs at a time, whatever its kind. A show refused because another is
// running leaves a Ready slot untouched, so that advert can still be shown later.
void HouseAds::Show(Slot& slot, AdKind kind, const std::string& placement, FullScreenAdEvents& events) {
    AdInfo info{kind, placement};
    if (_showing) {
        Queue([&events, info] { events.openFailed(AdError{kAlreadyShowing, "another advert is showing"}, info); });
        return;
    }
    if (slot != Slot::Ready) {
        Queue([&events, info] { events.openFailed(AdError{kNotReady, "no advert is loaded"}, info); });
        return;
    }
    // Emptied at the start of the show, so the next advert can load while this one runs.
    slot = Slot::Empty;
    _showing = ShowingAd{kind, placement, _config.showSeconds, _config.showSeconds};
    Queue([&events, info] { events.opened(info); });
}

void HouseAds::ShowRewarded(const std::string& placement) {
    Show(_rewardedSlot, AdKind::Rewarded, placement, rewarded);
}

void HouseAds::ShowInterstitial(const std::string& placement) {
    Show(_interstitialSlot, AdKind::Interstitial, placement, interstitial);
}

// The details are copied before _showing is reset, because the queued events need them afterwards.
// For a rewarded advert earned is queued ahead of closed, so a listener knows of the reward by the
// time the advert closes.
void HouseAds::Finish(bool ranFullTime) {
    if (!_showing) return;
    AdInfo info{_showing->kind, _showing->placement};
    _showing.reset();
    if (info.kind == AdKind::Rewarded) {
        if (ranFullTime) Queue([this, info] { rewarded.earned(info, AdReward{"reward", 1}); });
        Queue([this, info] { rewarded.closed(info); });
    } else {
        Queue([this, info] { interstitial.closed(info); });
    }
}

// Closing with time left, say after 3 of 5 seconds, sends closed without earned.
void HouseAds::Close() { Finish(_showing && _showing->remainingSeconds <= 0); }

BannerId HouseAds::CreateBanner(BannerSize size, BannerPosition position, const std::string& placement) {
    BannerId id = _nextBanner++;
    // Like a mediation service's banner view, it shows itself once loaded, until it is hidden.
    _banners[id].view = BannerView{id, size, position, placement, false, true};
    return id;
}

// An unknown id or a load already running is ignored. A banner that has loaded may load again, and
// stays marked as loaded if that attempt finds no fill.
void HouseAds::LoadBanner(BannerId id) {
    auto it = _banners.find(id);
    if (it == _banners.end() || it->second.loading) return;
    if (!_initialised) {
        Queue([this, id] { banner.loadFailed(id, AdError{kNotInitialised, "the ads service is not initialised"}); });
        return;
    }
    it->second.loading = true;
    it->second.loadRemaining = _config.latencySeconds;
}

void HouseAds::ShowBanner(BannerId id) {
    if (auto it = _banners.find(id); it != _banners.end()) it->second.view.visible = true;
}

void HouseAds::HideBanner(BannerId id) {
    if (auto it = _banners.find(id); it != _banners.end()) it->second.view.visible = false;
}

void HouseAds::DestroyBanner(BannerId id) { _banners.erase(id); }

std::vector<BannerView> HouseAds::banners() const {
    std::vector<BannerView> views;
    views.reserve(_banners.size());
    for (const auto& [id, state] : _banners) views.push_back(state.view);
    return views;
}

void HouseAds::Tick(double dt) {
    // A negative step would lengthen the timers.
    if (dt < 0) dt = 0;
    if (_initialising) {
        _initialising = false;
        _initialised = true;
        Queue([this] { onInitialised(true, std::string()); });
    }
    AdvanceLoad(_rewardedSlot, _rewardedLoadRemaining, dt, rewarded, AdKind::Rewarded);
    AdvanceLoad(_interstitialSlot, _interstitialLoadRemaining, dt, interstitial, AdKind::Interstitial);
    for (auto& [id, state] : _banners) {
        if (!state.loading) continue;
        state.loadRemaining -= dt;
        if (state.loadRemaining > 0) continue;
        state.loading = false;
        BannerId bannerId = id;
        if (Fills()) {
            state.view.loaded = true;
            Queue([this, bannerId] { banner.loaded(bannerId); });
        } else {
            Queue([this, bannerId] { banner.loadFailed(bannerId, AdError{kNoFill, "no fill"}); });
        }
    }
    if (_showing) {
        _showing->remainingSeconds -= dt;
        if (_showing->remainingSeconds <= 0) {
            _showing->remainingSeconds = 0;
            Finish(true);
        }
    }
    // Call-backs run last, each from a quiet state: a listener may load or show again (queued
    // for the next tick) or even destroy the service.
    std::vector<std::function<void()>> batch;
    // Events queued by a listener land in the emptied _events and wait for the next Tick. The
    // batch is a local, so it outlives the service if a listener destroys it.
    batch.swap(_events);
    std::weak_ptr<bool> alive = _alive;
    for (auto& event : batch) {
        if (alive.expired()) return;
        event();
    }
}

}  // namespace platform
