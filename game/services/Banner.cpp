/*
 * Manages a single banner view per spot, whose id is kept in _view; calls on the view are skipped
 * when the service or the view is absent. LoadBanner is where a view is created, reached by the
 * delayed load, the show button or an outside call, while enabling and disabling only show or hide
 * an existing one. The service's banner signals carry events for every view, so each handler
 * compares ids before passing an event on to the spot's own signals.
 */
#include "game/services/Banner.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace game {

namespace {

// Bottom leaves the switch and shares the final return, so a value outside the enum also ends up
// at the bottom.
platform::BannerVertical ToService(Banner::Vertical v) {
    switch (v) {
        case Banner::Vertical::BannerTop: return platform::BannerVertical::Top;
        case Banner::Vertical::BannerVerticalCenter: return platform::BannerVertical::Center;
        case Banner::Vertical::BannerBottom: break;
    }
    return platform::BannerVertical::Bottom;
}

// Works like the vertical version, with the centre as the fallback.
platform::BannerHorizontal ToService(Banner::Horizontal h) {
    switch (h) {
        case Banner::Horizontal::BannerLeft: return platform::BannerHorizontal::Left;
        case Banner::Horizontal::BannerRight: return platform::BannerHorizontal::Right;
        case Banner::Horizontal::BannerHorizontalCenter: break;
    }
    return platform::BannerHorizontal::Center;
}

}  // namespace

platform::BannerPosition Banner::PositionOf(Horizontal horizontal, Vertical vertical) {
    return {ToService(horizontal), ToService(vertical)};
}

// Only spots already marked as kept count, and Start sets the mark after this check. Two new
// copies therefore do not reject each other: the first to start stays and the second finds it.
bool Banner::AlreadyKept() const {
    for (const Banner* other : engine::FindObjectsOfType<Banner>(true))
        if (other != this && other->_kept && other->PlacementID == PlacementID) return true;
    return false;
}

void Banner::Start() {
    if (bannerOnAllScenes) {
        if (AlreadyKept()) {
            // Leaves before _started is set or a button is connected, so the surplus copy never
            // plans a load of its own.
            engine::Destroy(&gameObject());
            return;
        }
        _kept = true;
        // The engine keeps the root of a child, so this keeps the spot's parent with it.
        engine::DontDestroyOnLoad(&gameObject());
    }
    // An OnEnable that runs before Start finds this false and plans nothing, so the first load is
    // planned once, below.
    _started = true;
    if (!LoadManually) {
        PlanLoad();
        return;
    }
    // Each button is optional; one that is not set is simply not connected.
    if (engine::ui::Button* b = showButton.get()) _buttons.push_back(b->onClick.Connect([this] { LoadBanner(); }));
    if (engine::ui::Button* b = hideButton.get()) _buttons.push_back(b->onClick.Connect([this] { HideBanner(); }));
    if (engine::ui::Button* b = destroyButton.get()) _buttons.push_back(b->onClick.Connect([this] { DestroyBanner(); }));
}

void Banner::PlanLoad() { Invoke([this] { LoadBanner(); }, LoadDelaySeconds); }

void Banner::OnEnable() {
    // Going inactive cancelled a planned load: a spot under a panel that was shut within its
    // first 2 s would otherwise never get a banner.
    if (_started && !LoadManually && !_view) PlanLoad();
    platform::AdsService* ads = GameServices::ads();
    // With no view there is nothing to show yet; the load planned above, or the show button, will
    // create one.
    if (!ads || !_view) return;
    // OnDisable dropped the handlers, so they are connected again before the banner is shown and
    // its events can be passed on.
    AttachCallbacks();
    ads->ShowBanner(*_view);
}

void Banner::OnDisable() {
    // Detached before hiding, so an event caused by the hiding is not passed on by a disabled
    // spot.
    DetachCallbacks();
    HideBanner();
}

void Banner::OnDestroy() {
    _buttons.clear();
    DetachCallbacks();
    // A spot meant for all scenes leaves its view with the service even when the spot itself is
    // destroyed.
    if (!bannerOnAllScenes) DestroyBanner();
}

void Banner::LoadBanner() {
    platform::AdsService* ads = GameServices::ads();
    if (!ads) return;
    // The old view must go first: _view holds one id, and overwriting it would lose the only
    // handle for destroying that view.
    DestroyBanner();
    _view = ads->CreateBanner(bannerSize, PositionOf(HorizontalAlignment, VerticalAlignment), PlacementID);
    // Comes after the creation, because the handlers need the new id, and before the load, so an
    // immediate answer is heard.
    AttachCallbacks();
    ads->LoadBanner(*_view);
}

void Banner::HideBanner() {
    if (platform::AdsService* ads = GameServices::ads(); ads && _view) ads->HideBanner(*_view);
}

void Banner::DestroyBanner() {
    if (platform::AdsService* ads = GameServices::ads(); ads && _view) ads->DestroyBanner(*_view);
    // Cleared even when the service is absent, so HasBannerView turns false and a later OnEnable
    // can plan a fresh load.
    _view.reset();
}

void Banner::AttachCallbacks() {
    platform::AdsService* ads = GameServices::ads();
    // Done before the early return, so handlers for an earlier view go even when there is nothing
    // new to attach to.
    DetachCallbacks();
    if (!ads || !_view) return;
    // Copied into each handler by value, so the comparison uses the view the handler was attached
    // for and not whatever _view holds later.
    const platform::BannerId id = *_view;
    platform::BannerEvents& events = ads->banner;
    _callbacks.push_back(events.loaded.Connect([this, id](platform::BannerId b) {
        if (b != id) return;
        engine::Debug::Log("Ads: banner loaded ({})", PlacementID);
        onBannerLoaded();
    }));
    _callbacks.push_back(events.loadFailed.Connect([this, id](platform::BannerId b, const platform::AdError& error) {
        if (b != id) return;
        engine::Debug::Log("Ads: banner failed to load ({}): {}", PlacementID, error.message);
        onBannerFailedToLoad(error);
    }));
    _callbacks.push_back(events.opened.Connect([this, id](platform::BannerId b) {
        if (b == id) onBannerOpened();
    }));
    _callbacks.push_back(events.openFailed.Connect([this, id](platform::BannerId b, const platform::AdError& error) {
        if (b == id) onBannerFailedToOpen(error);
    }));
    _callbacks.push_back(events.closed.Connect([this, id](platform::BannerId b) {
        if (b == id) onBannerClosed();
    }));
    _callbacks.push_back(events.paidRevenue.Connect([this, id](platform::BannerId b, double revenue) {
        if (b == id) onBannerPaidRevenue(revenue);
    }));
}

}  // namespace game
