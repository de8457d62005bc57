#pragma once
// A coin text that follows the player's coins, in the resource bar's "# ###" format.
#include "engine/Component.h"
#include "engine/ui/Text.h"

namespace game {

class CoinCounter : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _coinText;

    void Awake() override;
    void Update() override;

private:
    int _shownCoins = -1;
};

}  // namespace game
