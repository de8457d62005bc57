/*
 * Uses the waiting hero's name as the armed state: a non-empty name shows the hint and lets a
 * touch report, an empty one turns both off.
 */
#include "game/heroes/CharacterSpawnPoint.h"

#include <fmt/format.h>

#include "engine/GameObject.h"

namespace game {

void CharacterSpawnPoint::SetUpImage(const std::string& heroName, engine::SpritePtr sprite, bool toShowPrice,
                                     int price) {
    _heroName = heroName;
    // Without a sprite the point's own picture returns, which restores the marker on disarming.
    if (_iconRenderer) _iconRenderer->SetSprite(sprite ? std::move(sprite) : _ownSprite);
    if (_priceGroup) _priceGroup->SetActive(toShowPrice);
    if (_priceText) _priceText->SetText(fmt::format("{}", price));
    if (_placingHint) _placingHint->SetActive(!heroName.empty());
}

void CharacterSpawnPoint::TouchEvent() {
    if (_heroName.empty()) return;
    const engine::Vector3 at = SpawnPoint ? SpawnPoint->position() : transform().position();
    OnHeroPointClicked.Invoke(_heroName, at);
}

}  // namespace game
