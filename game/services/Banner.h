#pragma once
// A banner spot placed in a scene: it asks the ads service for one banner view of its size at
// its alignment, and shows the banner while the spot is enabled (hidden while it is disabled).
//
// The banner loads 2 s of game time after the spot starts (or after it is enabled again, when it
// went inactive before its banner was asked for), or, with LoadManually, only when the
// show button is pressed (the hide and destroy buttons hide and destroy it). Loading again
// replaces the banner view. With bannerOnAllScenes the spot (or its parent, when it has one)
// outlives scene loads and the banner view stays; otherwise the view goes with the spot. A scene
// loaded again builds its spot again: a kept spot of the same placement is already up, so the new
// copy removes itself instead of stacking a second banner.
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "engine/ui/Selectable.h"
#include "game/core/GameServices.h"
#include "platform/Ads.h"

namespace game {

class Banner : public engine::Component {
public:
    using BannerSize = platform::BannerSize;
    enum class Vertical { BannerTop, BannerBottom, BannerVerticalCenter };
    enum class Horizontal { BannerHorizontalCenter, BannerLeft, BannerRight };

    /// Game seconds between the spot's start and its banner's load (unless loaded manually).
    static constexpr float LoadDelaySeconds = 2;

    /// Where the service places a banner with these alignments.
    static platform::BannerPosition PositionOf(Horizontal horizontal, Vertical vertical);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Replaces any banner view of this spot with a fresh one and loads it.
    void LoadBanner();
    void HideBanner();
    void DestroyBanner();
    /// The spot's banner view, if it has one.
    bool HasBannerView() const { return _view.has_value(); }

    BannerSize bannerSize = BannerSize::StandardBanner;
    Vertical VerticalAlignment = Vertical::BannerBottom;
    Horizontal HorizontalAlignment = Horizontal::BannerHorizontalCenter;
    bool bannerOnAllScenes = true;
    std::string PlacementID;
    bool LoadManually = false;
    engine::Ref<engine::ui::Button> showButton;
    engine::Ref<engine::ui::Button> hideButton;
    engine::Ref<engine::ui::Button> destroyButton;

    /// The service's banner call-backs, for this spot's banner only.
    engine::Signal<> onBannerLoaded;
    engine::Signal<const platform::AdError&> onBannerFailedToLoad;
    engine::Signal<> onBannerOpened;
    engine::Signal<const platform::AdError&> onBannerFailedToOpen;
    engine::Signal<> onBannerClosed;
    engine::Signal<double> onBannerPaidRevenue;

private:
    void AttachCallbacks();
    void DetachCallbacks() { _callbacks.clear(); }

    /// Another spot of this placement kept from an earlier scene.
    bool AlreadyKept() const;
    void PlanLoad();

    bool _started = false;
    bool _kept = false;
    std::optional<platform::BannerId> _view;
    std::vector<engine::Connection> _callbacks;
    std::vector<engine::Connection> _buttons;
};

}  // namespace game
