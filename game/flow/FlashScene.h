#pragma once
// The loading scene's driver: waits for the remote configuration (or a maximum wait without it),
// then loads the main scene asynchronously while the bar fills. The first half of the bar is the
// wait, the second half the scene load.
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Graphic.h"

namespace game {

class FlashScene : public engine::Component {
public:
    /// The scene to load.
    std::string sceneLoad = "Menu";
    /// The progress bar (an image filled from 0 to 1), or none.
    engine::Ref<engine::ui::Image> _loadingSlider;
    /// The longest wait for the remote configuration.
    int _maxWaitTimeInMilliSec = 3000;

    bool _remoteIsReady = false;
    bool _runDefault = false;
    bool _startedLoadingScene = false;
    float _remoteLoadFill = 0;

    void Start() override;

private:
    engine::Routine Run();
    void SetFill(float fill);
    static void ReportSceneLoadedOnce();
};

}  // namespace game
