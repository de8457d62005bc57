#include "game/flow/FlashScene.h"

#include <algorithm>
#include <chrono>

#include "game/services/AnalyticsManager.h"
#include "game/services/RemoteConfigManager.h"

namespace game {

namespace {

bool RemoteReady() { return RemoteConfigManager::Instance && RemoteConfigManager::Instance->IsReady(); }

/// A remote configuration that can never become ready: there is no service to fetch from.
bool RemoteUnavailable() { return !RemoteConfigManager::Instance || !RemoteConfigManager::Instance->service(); }

/// Once the new scene has loaded, tells analytics, then stops listening. The loading scene (and
/// this component) is gone by then, so the listener owns nothing of it.
void ReportSceneLoadedOnce() {
    auto token = std::make_shared<engine::SignalToken>();
    *token = engine::SceneManager::sceneLoaded().Add([token](engine::Scene&) {
        AnalyticsManager* analytics = AnalyticsManager::Instance.get();
        if (analytics && analytics->IsReady()) analytics->SendGameSceneLoadedEvent("Game_scene_loaded");
        engine::SceneManager::sceneLoaded().Remove(*token);
    });
}

}  // namespace

double FlashScene::SteadyClockSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void FlashScene::Start() {
    SetFill(0);
    if (auto* text = lostConnectText.get()) text->gameObject().SetActive(false);
    _animating = true;
    _startedAt = wallClock();
}

void FlashScene::Update() {
    // The animation goes first: in the long-load path it runs beside the scene load, which then
    // sets the bar from the fill the animation recorded.
    if (_animating) AnimateProgress();
    if (!_startedLoadingScene) {
        _remoteIsReady = RemoteReady();
        if (_remoteIsReady) {
            if (!_awatingServices) StartServicesWait();
            WaitForServices();
            if (_servicesReady) StartLoadingScene();
        }
        if (_runDefault && !_startedLoadingScene) StartLoadingScene();
    }
    if (_startedLoadingScene) FollowSceneLoad();
    // Last, as a delay resuming after the frame's updates would: a configuration that became
    // ready in this very frame is not reported as late.
    CheckLongLoad();
}

void FlashScene::AnimateProgress() {
    _progress += kProgressPerSecond * engine::Time::deltaTime();
    _remoteLoadFill = fill();
    if (_progress > 1) {
        _animating = false;
        return;
    }
    SetFill(_progress);
}

void FlashScene::CheckLongLoad() {
    if (_longLoadChecked) return;
    const bool waitedOut = wallClock() - _startedAt >= _maxWaitTimeInMilliSec / 1000.0;
    if (!waitedOut && !RemoteUnavailable()) return;
    _longLoadChecked = true;
    if (_remoteIsReady) return;
    engine::Debug::Log("Remote configuration not ready after {} ms: starting on the built-in values",
                       _maxWaitTimeInMilliSec);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) analytics->SendRemoteConfigLongWaitEvent();
    _runDefault = true;
}

void FlashScene::StartServicesWait() {
    _animating = false;
    _awatingServices = true;
    _servicesWaitStartedAt = wallClock();
    const std::optional<int> await = RemoteConfigManager::Instance->GetRemoteInt("AwaitLoadingServices");
    _waitForAnalytics = await == kAwaitAnalytics;
}

void FlashScene::WaitForServices() {
    if (_servicesReady) return;
    if (_waitForAnalytics) {
        AnalyticsManager* analytics = AnalyticsManager::Instance.get();
        const bool ready = analytics && analytics->IsReady();
        // The analytics service may never come: the start gives up after the same maximum wait.
        const bool givenUp = wallClock() - _servicesWaitStartedAt >= _maxWaitTimeInMilliSec / 1000.0;
        if (!ready && !givenUp) return;
        if (!ready) engine::Debug::LogWarning("Analytics not ready after {} ms: starting without it", _maxWaitTimeInMilliSec);
    }
    _servicesReady = true;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) analytics->SendRemoteConfigSuccessfulLoadEvent();
}

void FlashScene::StartLoadingScene() {
    _startedLoadingScene = true;
    _load = engine::SceneManager::LoadSceneAsync(sceneLoad);
    ReportSceneLoadedOnce();
}

void FlashScene::FollowSceneLoad() {
    if (!_load || _load->isDone()) return;
    const float p = std::clamp(_load->progress() / 0.9f, 0.f, 1.f);
    SetFill(_remoteLoadFill + p * (1.f - _remoteLoadFill));
}

void FlashScene::SetFill(float value) {
    _fill = std::clamp(value, 0.f, 1.f);
    if (auto* bar = _loadingSlider.get()) bar->SetFillAmount(_fill);
}

}  // namespace game
