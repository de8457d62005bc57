#include "game/flow/FlashScene.h"

#include "game/services/AnalyticsManager.h"
#include "game/services/RemoteConfigManager.h"

namespace game {

void FlashScene::Start() {
    SetFill(0);
    StartCoroutine(Run());
}

void FlashScene::SetFill(float fill) {
    if (auto* bar = _loadingSlider.get()) bar->SetFillAmount(fill);
}

engine::Routine FlashScene::Run() {
    const double started = engine::Time::realtimeSinceStartupAsDouble();
    const double maxWait = _maxWaitTimeInMilliSec / 1000.0;
    for (;;) {
        _remoteIsReady = RemoteConfigManager::Instance && RemoteConfigManager::Instance->IsReady();
        const double waited = engine::Time::realtimeSinceStartupAsDouble() - started;
        if (_remoteIsReady) {
            if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) analytics->SendRemoteConfigSuccessfulLoadEvent();
            break;
        }
        if (waited >= maxWait) {
            _runDefault = true;
            if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) analytics->SendRemoteConfigLongWaitEvent();
            engine::Debug::Log("Remote configuration not ready after {} ms: starting on the defaults",
                               _maxWaitTimeInMilliSec);
            break;
        }
        SetFill(static_cast<float>(0.5 * waited / maxWait));
        co_await engine::NextFrame();
    }
    _remoteLoadFill = 0.5f;
    _startedLoadingScene = true;
    ReportSceneLoadedOnce();
    auto load = engine::SceneManager::LoadSceneAsync(sceneLoad);
    while (!load->isDone()) {
        SetFill(_remoteLoadFill + (1.f - _remoteLoadFill) * load->progress() / 0.9f);
        co_await engine::NextFrame();
    }
}

void FlashScene::ReportSceneLoadedOnce() {
    // This scene goes with the switch, so the report listens on its own, once.
    static engine::Connection nextLoad;
    nextLoad = engine::SceneManager::sceneLoaded().Connect([](engine::Scene&) {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance.get(); analytics && analytics->IsReady())
            analytics->SendGameSceneLoadedEvent("Game_scene_loaded");
        nextLoad.Disconnect();
    });
}

}  // namespace game
