#pragma once
// The odds panel of the altar: the chance of the next draw for each hero, for gems and for gold,
// as percentages. The hero chance is shown as the total of the three with two decimals during the
// first ten draws and as each hero's third with one decimal after. Texts are rounded from the
// values' exact digits, a value exactly half-way going away from zero (0.25 shows "0.3%").
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

class ProbabilityPanel : public engine::Component {
public:
    /// Texts 0..2 one per hero, 3 gems, 4 gold.
    std::vector<engine::Ref<engine::ui::Text>> _texts;
    engine::Ref<engine::ui::Button> _closeButton;

    /// Draws after which each hero's own share is shown.
    static constexpr int PerHeroFromDraw = 10;

    /// `value` with `decimals` decimals and a per cent sign.
    static std::string FormatPercent(float value, int decimals);
    /// The five texts after `drawsMade` draws: hero 0, 1, 2, gems, gold.
    static std::array<std::string, 5> OddsTexts(int drawsMade);

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Connection _close;
};

}  // namespace game
