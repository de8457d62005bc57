#pragma once
// The resource bar along the top of the screen: coins, gems, keys and the level, with the pause
// and Discord buttons. Any code can show or hide its sections through the static operations.
//
// Coins are rewritten every frame from GlobalValue::SavedCoins in the "# ###" pattern (see
// FormatCoins); gems and keys are registered with ResourcesHandler and refreshed there. While an
// overlay is open the whole bar hides, and it comes back when the overlay closes.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/core/GameState.h"

namespace game {

class ResourcesView : public engine::Component {
public:
    // Scene references.
    engine::Ref<engine::GameObject> _gemsObj, _coinObj, _lvlObj, _keysObj;
    engine::Ref<engine::ui::Text> _gemText, _coinText, _lvlText, _keysText;
    engine::Ref<engine::ui::Button> _pauseButton, _discordButton;

    // The bar's parts, published when it is created.
    static inline engine::Ref<engine::GameObject> GemsObject, CoinObject, LevelObject, KeysObject, DiscordObject,
        PauseObject;
    static inline bool IsTopActive = true;
    /// The Discord button was pressed (the shop shows its Discord popup).
    static inline engine::Signal<> OnDiscordPressed;

    /// Up to 1000 the plain number; above, one space before the last three digits
    /// (1001 -> "1 001", 1234567 -> "1234 567").
    static std::string FormatCoins(int coins);

    static void ShowAllElements(bool show);
    /// Showing refreshes the counters and grows the gem, coin, key and level groups in.
    static void ShowResourcesSection(bool show);
    static void ShowPauseSection(bool show);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FollowState(GameState state);
    engine::Connection _stateChange;
    engine::Connection _discordClick;
    int _shownCoins = -1;
};

}  // namespace game
