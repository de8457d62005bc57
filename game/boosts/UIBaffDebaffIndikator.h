#pragma once
// UIBaffDebaffIndikator: the small icons over a unit, one per effect that acts on it now
// ("Poison", "Stun", "AttackSpeedUp", ...). The unit's effect code switches them by name; the
// icons shown are packed in a centred row so they stay readable at battle scale.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace game {

class UIBaffDebaffIndikator : public engine::Component {
public:
    /// Distance between the centres of two icons in the row, in world units.
    float iconSpacing = 0.3f;

    std::vector<std::string> typeEffect;
    std::vector<engine::Ref<engine::GameObject>> effectObjects;

    void Start() override;

    /// The icon of the effect with this name (the last one so named), or null.
    engine::GameObject* Icon(std::string_view type);

    void SwitchOn(std::string_view type);
    void SwitchOff(std::string_view type);
    void SwitchOffAll();

private:
    void Switch(std::string_view type, bool on);
    void PackShown();
    /// Whether the two lists pair up (logged once when they do not).
    bool ListsMatch();
    bool _checked = false;
};

}  // namespace game
