#pragma once
// One floating number or word: a UI text that stays over a point of the battlefield. Its rise,
// fade and removal belong to its template (animation and AutoDestroy).
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"

namespace game {

class FloatingText : public engine::Component {
public:
    engine::Ref<engine::ui::Text> floatingText;
    int defaultFontSize = 18;

    /// Colour, text, the world point to stay over and the size (-1: defaultFontSize); then the
    /// text is activated.
    void SetText(std::string_view text, engine::Color color, engine::Vector2 worldPos, int fontSize);
    engine::Vector2 worldPosition() const { return _worldPosition; }

    void LateUpdate() override;

private:
    engine::Vector2 _worldPosition;
};

}  // namespace game
