/*
 * Runs one chest opening from the pop to the payout, as a chain of tweens and callbacks around a
 * few shared flags. OnEnable starts Opening; OpenChest sets _isGem and _rewardAmount, and Reveal,
 * ShowFinal and the collect methods work from them. _opened marks that a reward has been drawn,
 * and _isQuickShow that the final display is up, whether the animation ran out or a tap cut it
 * short. OnDisable ends pending work and calls ResetLook, so the same panel can be enabled again
 * for another chest.
 */
#include "game/economy/MobChestRewardPanel.h"

#include <algorithm>
#include <iterator>

#include "engine/Random.h"
#include "game/core/Constants.h"
#include "game/core/EventBus.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveManager.h"
#include "game/core/events/CoinsPlayerChangedEvent.h"
#include "game/core/events/GemsNumberChangedEvent.h"
#include "game/economy/ChestFromMobManager.h"
#include "game/economy/ResourcesHandler.h"
#include "game/services/AdsController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/services/SoundManager.h"
#include "game/services/ScreenHelpers.h"

namespace game {

using screens::SetShown;

namespace {

using engine::Tweens;

constexpr float kChestPopSeconds = 0.6f, kChestSettleSeconds = 0.1f, kChestPopScale = 1.3f;
constexpr int kLayoutWaitMs = 500;

/// The draw table: the first row whose bound the draw is below (the last bound included).
struct DrawRow {
    // Bounds must ascend, because the first match wins. The gap between neighbouring bounds is the
    // row's chance in a uniform draw over 0 to 100: the row ending at 45 starts at 37.5 and so has
    // 7.5 percent.
    float below;
    bool isGem;
    int base;
};
constexpr DrawRow kDrawTable[] = {
    {25, true, 3},       {37.5f, true, 5},     {45, true, 10},       {48.5f, true, 15},     {50, true, 20},
    {75, false, 1500},   {87.5f, false, 2500}, {95, false, 5000},    {98.5f, false, 75000}, {100, false, 10000},
};

}  // namespace

MobChestRewardPanel::Reward MobChestRewardPanel::DrawReward(float r, float coinMultiplier, int level) {
    // Starts on the last row because the comparison is strict: a draw of exactly 100 is below no
    // bound and would otherwise find no row.
    const DrawRow* row = &kDrawTable[std::size(kDrawTable) - 1];
    for (const DrawRow& candidate : kDrawTable)
        if (r < candidate.below) {
            row = &candidate;
            break;
        }
    if (row->isGem) return {true, row->base};
    // For example r = 60, multiplier 1 and level 3 pick the 1500 row and give 1 * 1500 * 3 * 0.5 =
    // 2250 coins. Gem rows ignore both the multiplier and the level.
    const float coins = coinMultiplier * static_cast<float>(row->base) * static_cast<float>(level) * 0.5f;
    return {false, static_cast<int>(coins)};
}

void MobChestRewardPanel::Start() {
    if (engine::ui::Button* b = _openButton.get()) _open = b->onClick.Connect([this] { OpenChest(); });
    if (engine::ui::Button* b = _panelQuickButton.get()) _quick = b->onClick.Connect([this] { QuickShow(); });
    if (MobChestRewardSubpanel* card = _simplePanel.get())
        if (engine::ui::Button* b = card->_confirmButton.get()) _simple = b->onClick.Connect([this] { CollectSimple(); });
    if (MobChestRewardSubpanel* card = _doublePanel.get())
        if (engine::ui::Button* b = card->_confirmButton.get()) _double = b->onClick.Connect([this] { CollectDouble(); });
    if (engine::ui::Image* icon = _animatedSlot_1.get()) {
        // The icon's resting place and blank sprite are taken before a reveal moves and repaints
        // it; ResetLook puts both back.
        _animatedPos = icon->transform().position();
        _emptySprite = icon->sprite();
    }
    // The constant stands unless the remote configuration is ready and holds a value for the
    // factor.
    _coinMultiplier = Constants::FreeCoinMultiplier;
    if (const RemoteConfigManager* remote = RemoteConfigManager::Instance.get(); remote && remote->IsReady())
        if (auto factor = remote->GetRemoteDouble("offers_freecoins_multpl")) _coinMultiplier = static_cast<float>(*factor);
    _started = true;
}

void MobChestRewardPanel::OnEnable() { StartAsync(Opening()); }

engine::Routine MobChestRewardPanel::Opening() {
    if (GameManager* manager = GameManager::Instance.get()) {
        // Remembered before the switch to Overlays, so that OnDisable can restore it; the flag
        // tells OnDisable that there is a state to restore.
        _stateBefore = manager->State();
        _hasStateBefore = true;
        manager->SetState(GameState::Overlays);
    }
    const AdsController* ads = AdsController::Instance.get();
    // Sampled once per opening: the landing time, the second icon and the double card all follow
    // this value, even if an advert loads or expires meanwhile.
    _hasAds = ads && ads->CheckRewardAdsLoaded();
    if (engine::ui::Image* chest = _chestImage.get()) {
        engine::Transform* t = &chest->transform();
        t->SetLocalScale({0, 0, 1});
        // Targeting this panel lets Tweens::Kill(this) in OnDisable end the pop if the panel
        // closes early.
        engine::Sequence pop = Tweens::NewSequence().SetTarget(this);
        pop.Append(Tweens::Scale(t, kChestPopScale, kChestPopSeconds).SetEase(engine::Ease::OutCubic));
        pop.Append(Tweens::Scale(t, 1, kChestSettleSeconds).SetEase(engine::Ease::InCubic));
    }
    SetShown(_openButton, true);
    SetShown(_chestImage, true);
    for (const auto& card : {_simplePanel, _doublePanel})
        if (MobChestRewardSubpanel* c = card.get()) c->HideInfo();
    SetShown(_eclipse, false);
    SetShown(_animatedSlot_2, false);
    // The cards wait hidden behind the closed chest; the final display brings them.
    SetShown(_simplePanel, false);
    SetShown(_doublePanel, false);
    co_await engine::Delay(kLayoutWaitMs);
    // Read only after the wait, when the layout has had time to place the cards; Reveal uses these
    // positions as the icons' landing points.
    for (const auto& card : {_simplePanel, _doublePanel})
        if (MobChestRewardSubpanel* c = card.get()) c->RecordRewardImagePos();
}

void MobChestRewardPanel::OpenChest() {
    const Reward reward = DrawReward(engine::Random::Range(0.f, 100.f), _coinMultiplier, GlobalValue::levelPlaying());
    _isGem = reward.isGem;
    _rewardAmount = reward.amount;
    // The reward fields and this flag are set before Reveal, which may go straight to ShowFinal
    // and needs the amount by then. From here on QuickShow accepts a tap.
    _opened = true;
    Reveal();
    SoundManager::PlaySfx(_chestOpenSound);
    SetShown(_openButton, false);
    SetShown(_chestImage, false);
}

void MobChestRewardPanel::Reveal() {
    engine::ui::Image* icon = _animatedSlot_1.get();
    const MobChestRewardSubpanel* simple = _simplePanel.get();
    // Without the flying icon or the plain card there is nothing to animate or no place to land,
    // so the reward is displayed at once.
    if (!icon || !simple) {
        ShowFinal();
        return;
    }
    engine::Transform* t = &icon->transform();
    const engine::Vector3 plain = simple->RewardImagePos;
    // One stage is 0.1 s * 4 = 0.4 s. The sequence rises for 0.8 s, holds for 0.4 s and sinks for
    // 0.4 s, so the callback below comes after 1.6 s.
    const float stage = RevealStepSeconds * static_cast<float>(RevealStepLoops);
    t->SetLocalScale({_scale, _scale, 1});
    _sequence = Tweens::NewSequence().SetTarget(this);
    _sequence.Append(Tweens::MoveY(t, plain.y + RevealRise, 2 * stage).SetEase(engine::Ease::InSine));
    // The flip: the icon's width swings through zero and back each 0.1 s step, four steps (yoyo
    // loops), so that it shows its face again as the rise ends its first half.
    _sequence.Join(Tweens::ScaleX(t, -_scale, RevealStepSeconds).SetLoops(RevealStepLoops, engine::LoopType::Yoyo));
    _sequence.AppendInterval(stage);
    _sequence.Append(Tweens::MoveY(t, plain.y, stage));
    _sequence.AppendCallback([this, t, plain] {
        // After a skip the final display is already up, and the icons must not be shown or moved
        // again.
        if (_isQuickShow) return;
        engine::ui::Image* first = _animatedSlot_1.get();
        if (!first) return;
        const engine::SpritePtr& sprite = _isGem ? _gemSprite : _coinSprite;
        first->SetSprite(sprite);
        // With the 0.4 s settle before it, ShowFinal follows 1.6 s after this callback when an
        // advert is ready and 0.8 s after it otherwise.
        const float land = _hasAds ? 1.2f : 0.4f;
        const float settle = RevealStepSeconds * static_cast<float>(RevealStepLoops);
        engine::Sequence landing = Tweens::NewSequence().SetTarget(this);
        landing.Append(Tweens::Scale(t, 1, settle));
        landing.Append(Tweens::Move(t, plain, land));
        landing.AppendCallback([this] { ShowFinal(); });
        if (engine::ui::Image* second = _animatedSlot_2.get(); second && _hasAds)
            if (const MobChestRewardSubpanel* twice = _doublePanel.get()) {
                second->SetSprite(sprite);
                // The second icon starts on top of the first, so the reward seems to split in two
                // on its way to the two cards.
                second->transform().SetPosition(t->position());
                second->gameObject().SetActive(true);
                Tweens::Move(&second->transform(), twice->RewardImagePos, 2.5f).SetTarget(this);
            }
    });
}

void MobChestRewardPanel::QuickShow() {
    // Before the chest is opened nothing is drawn yet, so there is nothing to show or to take.
    if (_isQuickShow || !_opened) return;
    // Stops the reveal before its callback. A landing already under way is a separate sequence and
    // plays on; its closing ShowFinal then only repeats the same display.
    _sequence.Kill();
    SetShown(_openButton, false);
    SetShown(_chestImage, false);
    ShowFinal();
}

void MobChestRewardPanel::ShowFinal() {
    // Set on the normal end of the animation too, so later taps do nothing in QuickShow and Update
    // starts holding the icons hidden.
    _isQuickShow = true;
    SetShown(_animatedSlot_1, false);
    SetShown(_animatedSlot_2, false);
    SetShown(_simplePanel, true);
    SetShown(_eclipse, _hasAds);
    SetShown(_doublePanel, _hasAds);
    const engine::SpritePtr& sprite = _isGem ? _gemSprite : _coinSprite;
    const char* name = _isGem ? "Gems" : "Handful of gold";
    const engine::Color color = _isGem ? _gemColor : _coinColor;
    if (MobChestRewardSubpanel* card = _simplePanel.get()) card->ShowInfo(sprite, name, _rewardAmount, color);
    // The double card is filled even when no advert is ready; its object then simply stays hidden
    // by the SetShown call above.
    if (MobChestRewardSubpanel* card = _doublePanel.get()) card->ShowInfo(sprite, name, 2 * _rewardAmount, color);
}

// Keeps both flying icons hidden on each frame of the final display, since a landing tween may
// still be running on them after a skip.
void MobChestRewardPanel::Update() {
    if (!_isQuickShow) return;
    SetShown(_animatedSlot_1, false);
    SetShown(_animatedSlot_2, false);
}

void MobChestRewardPanel::CollectSimple() {
    SaveManager::RequestInstanceSave();
    Pay(_rewardAmount, true);
}

void MobChestRewardPanel::CollectDouble() {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance.get())
        analytics->SendMonetizationEvent("Monetization_chest_opened_x2");
    // The doubled reward is paid now; the advert, when there is one, only accompanies it.
    if (AdsController* ads = AdsController::Instance.get()) ads->ShowRewardedAd("chest_opened_x2", 0, 0);
    Pay(2 * _rewardAmount, false);
}

// Pays first, then frees the slot, tells the listeners and closes. The order matters: OnDisable
// clears OnCollectReward and ResetLook resets _isGem, so both must be used before the panel is
// deactivated. The amount comes in as a parameter, already doubled for the advert choice.
void MobChestRewardPanel::Pay(int amount, bool isSimple) {
    ResourcesHandler::Add(_isGem ? ResourcesType::Gem : ResourcesType::Coin, amount);
    // Clamped at zero, so a collect with no chest on record cannot make the count negative.
    ChestFromMobManager::SetChestsCollected(std::max(ChestFromMobManager::ChestsCollected() - 1, 0));
    OnCollectReward.Invoke(isSimple);
    ResourcesHandler::UpdateResources();
    gameObject().SetActive(false);
    SaveManager::RequestInstanceSave();
    // Both events go out whichever currency was paid.
    EventBus::RaiseEvent(GemsNumberChangedEvent(0));
    EventBus::RaiseEvent(CoinsPlayerChangedEvent(0));
}

void MobChestRewardPanel::OnDisable() {
    // Restores the state only if Opening recorded one; clearing the flag keeps an old state from
    // being applied by a later disable.
    if (GameManager* manager = GameManager::Instance.get(); manager && _hasStateBefore) manager->SetState(_stateBefore);
    _hasStateBefore = false;
    OnCollectReward.Clear();
    _isQuickShow = false;
    // The layout wait and the tweens end before ResetLook; a tween still running would move or
    // scale the icon away from the values set there.
    StopAllCoroutines();
    Tweens::Kill(this);
    ResetLook();
}

void MobChestRewardPanel::ResetLook() {
    // Both card frames are switched on again with their contents hidden; the next Opening hides
    // the frames itself.
    SetShown(_simplePanel, true);
    SetShown(_doublePanel, true);
    for (const auto& card : {_simplePanel, _doublePanel})
        if (MobChestRewardSubpanel* c = card.get()) c->HideInfo();
    if (engine::ui::Image* icon = _animatedSlot_1.get()) {
        // The panel can be disabled before Start has run, and then the saved position and sprite
        // hold nothing from the scene and must not be applied.
        if (_started) {
            icon->transform().SetPosition(_animatedPos);
            icon->SetSprite(_emptySprite);
        }
        icon->transform().SetLocalScale({1, 1, 1});
        icon->gameObject().SetActive(true);
    }
    SetShown(_chestImage, true);
    SetShown(_openButton, true);
    _isGem = false;
    // The next chest starts undrawn, so a tap on the panel before its open button is pressed has
    // no effect.
    _opened = false;
}

void MobChestRewardPanel::OnDestroy() {
    // The click handlers capture this, so they must not stay connected once the panel is gone.
    _open.Disconnect();
    _quick.Disconnect();
    _simple.Disconnect();
    _double.Disconnect();
}

}  // namespace game
