#pragma once
// The loading scene's driver. It leaves for the main scene as soon as the remote configuration is
// ready (and, when the remote value "AwaitLoadingServices" is 2, the analytics service too), or
// once the maximum wait has run out without it, whichever comes first; then it loads the main
// scene asynchronously while the bar keeps moving from where it stood.
//
// Both waits count wall-clock time, whatever the game's time scale or clock: a headless run steps
// its frames faster than real time, and a remote answer takes real time to arrive. The clock is a
// member so a test can drive it.
#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace game {

class FlashScene : public engine::Component {
public:
    /// Seconds on a monotonic wall clock.
    using WallClock = std::function<double()>;
    static double SteadyClockSeconds();

    /// The scene to load.
    std::string sceneLoad = "scene name";
    /// The progress bar (an image filled from 0 to 1), or none.
    engine::Ref<engine::ui::Image> _loadingSlider;
    /// Hidden when the scene starts.
    engine::Ref<engine::ui::Text> lostConnectText;
    /// The longest wait for the remote configuration, and then for the services.
    int _maxWaitTimeInMilliSec = 3000;
    WallClock wallClock = SteadyClockSeconds;

    bool _remoteIsReady = false;
    bool _runDefault = false;
    bool _startedLoadingScene = false;
    float _remoteLoadFill = 0;
    bool _awatingServices = false;
    bool _servicesReady = false;

    /// The bar's share of the load per second of game time (it fills in about 6.7 s).
    static constexpr float kProgressPerSecond = 0.15f;
    /// The value of "AwaitLoadingServices" that makes the start wait for the analytics service.
    static constexpr int kAwaitAnalytics = 2;

    void Start() override;
    void Update() override;

    /// The bar's fill (kept also when there is no bar).
    float fill() const { return _fill; }

private:
    void AnimateProgress();
    void CheckLongLoad();
    void StartServicesWait();
    void WaitForServices();
    void StartLoadingScene();
    void FollowSceneLoad();
    void SetFill(float fill);

    double _startedAt = 0;
    double _servicesWaitStartedAt = 0;
    bool _animating = false;
    bool _longLoadChecked = false;
    bool _waitForAnalytics = false;
    float _progress = 0;
    float _fill = 0;
    std::shared_ptr<engine::AsyncOperation> _load;
};

}  // namespace game
