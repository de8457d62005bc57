#pragma once
// One reward card of the reward panels: a big picture that animates in, then the amount with its
// small icon. A single card pops in (a hero card grows and settles, gold and gems jump, squash
// and bounce); a small summary card flips open and shows its final picture. The animations run
// on real time, so they play while game time stands still (the tavern stops it).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/economy/ChestRewardType.h"
#include "game/economy/RewardSpritesSO.h"

namespace game {

class RewardView : public engine::Component {
public:
    std::string _name;
    engine::Ref<engine::ui::Text> _value;
    engine::Ref<engine::ui::Image> _rewardIconImage;
    engine::Ref<engine::ui::Image> _image;
    /// Where the picture starts; without one, where it stood when the card woke.
    engine::Ref<engine::Transform> _imageInitialT;
    bool _isMulti = false;
    DrawnReward RewardInfo;

    const std::string& Name() const { return _name; }

    /// Shows `reward`'s pictures and (unless it is a hero) `value`, and animates the card in.
    void SetUpInfo(const RewardSpritesSO::Reward& reward, const std::string& value, bool multi, bool isHero);
    void Animate(bool multi, bool isHero);
    /// The final bounce of a single card; shows the amount and the icon at its end.
    void GetHighlighted();
    void StopAnimation();
    /// The amount and icon are shown (the animation's end).
    bool revealed() const { return _value && _value->gameObject().activeSelf(); }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    static constexpr float HighlightStep = 0.2f;

private:
    void AnimateSignleReward(bool isHero);
    void AnimateMultiReward(bool isHero);
    void ShowAmount(bool withIcon);
    engine::Transform* Picture() const;

    std::vector<engine::SpritePtr> _sprites;
    engine::SpritePtr _finalSprite;
    engine::Sequence _sequence;
    engine::Vector3 _imageStart;
    bool _isHero = false;
};

}  // namespace game
