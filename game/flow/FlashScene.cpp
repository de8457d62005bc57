#include "game/flow/FlashScene.h"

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
        if (_remoteIsReady) break;
        if (waited >= maxWait) {
            _runDefault = true;
            engine::Debug::Log("Remote configuration not ready after {} ms: starting on the defaults",
                               _maxWaitTimeInMilliSec);
            break;
        }
        SetFill(static_cast<float>(0.5 * waited / maxWait));
        co_await engine::NextFrame();
    }
    _remoteLoadFill = 0.5f;
    _startedLoadingScene = true;
    auto load = engine::SceneManager::LoadSceneAsync(sceneLoad);
    while (!load->isDone()) {
        SetFill(_remoteLoadFill + (1.f - _remoteLoadFill) * load->progress() / 0.9f);
        co_await engine::NextFrame();
    }
}

}  // namespace game
