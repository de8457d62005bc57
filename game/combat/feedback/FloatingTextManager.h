#pragma once
// Shows floating numbers and words over units: takes a text of the wanted kind from the general
// pool, puts it on the battle canvas over the owner and sets it.
#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "game/combat/feedback/FloatingTextParameter.h"

namespace game {

class FloatingTextManager : public engine::Component {
public:
    enum class FloatingTextType : int32_t { Standard = 0, Gold = 1, Exp = 2 };

    static inline engine::Ref<FloatingTextManager> Instance;

    /// Templates of the three kinds (each preloaded in the general pool by the scene).
    engine::PrefabRef FloatingText;
    engine::PrefabRef FloatingTextGold;
    engine::PrefabRef FloatingTextExp;
    /// The battle canvas the texts are put under.
    engine::Ref<engine::Transform> canvas;

    /// `fontSize` -1 means the text's default size.
    void ShowText(std::string_view message, engine::Vector2 localOffset, engine::Color textColor,
                  engine::Vector2 ownerPosition, int fontSize = -1, FloatingTextType type = FloatingTextType::Standard);
    /// A standard text from a parameter record, at its default size.
    void ShowText(const FloatingTextParameter& parameter, engine::Vector2 ownerPosition);

    void Awake() override;
    /// After the scene's pool made the copies: their UI parts are known before the first is shown.
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
