#pragma once
// A battlefield point where the player places a hero that is not placed on its own (a hero
// without AutoSpan). Outside placement the point shows its own picture: a plain ground marker
// with the call price. SetUpImage(name, icon, false, price) arms it: the marker shows the hero's
// icon and hides the price, and a touch on the point reports OnHeroPointClicked(name, the
// position of SpawnPoint). SetUpImage("", none, true, price) disarms it again.
//
// Scene object: this component, a trigger collider (the touch area, found by the battlefield's
// touch listener), the child SpawnPoint (where the hero appears), the icon renderer and the price.
#include <string>

#include "engine/Component.h"
#include "engine/Signal.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/IGetTouchEvent.h"

namespace game {

class CharacterSpawnPoint : public engine::Component, public IGetTouchEvent {
public:
    engine::Signal<std::string, engine::Vector3> OnHeroPointClicked;

    engine::Ref<engine::Transform> SpawnPoint;
    engine::Ref<engine::SpriteRenderer> _iconRenderer;
    engine::SpritePtr _ownSprite;
    engine::Ref<engine::GameObject> _priceGroup;
    engine::Ref<engine::ui::Text> _priceText;
    /// Shown only while the point waits for a hero (optional).
    engine::Ref<engine::GameObject> _placingHint;

    void SetUpImage(const std::string& heroName, engine::SpritePtr sprite, bool toShowPrice, int price);
    void TouchEvent() override;

    /// The hero waiting to be placed here ("" while the point is not armed).
    const std::string& heroName() const { return _heroName; }

private:
    std::string _heroName;
};

}  // namespace game
