/*
 * Builds the daily rewards screen: a dimmed root with a row of day cards made from a fixed table,
 * a countdown and a close button. Each card carries a slot component that receives its day, reward
 * and every part it may show, and the system component receives the list of slots, the root and
 * the countdown. Taps go from the buttons to the slot or the system, which hold the streak's
 * logic; the code here sets up the parts and leaves the choice of what a card shows to them. The
 * root is hidden once everything is wired, and OpenDailyRewardPanel reaches the system through its
 * instance.
 */
#include "content/ui/DailyRewardUi.h"

#include <array>

#include "content/art/Palette.h"
#include "content/art/Sprites.h"
#include "content/ui/UiKit.h"
#include "game/combat/GetTouchListener.h"
#include "game/economy/DailyRewardSlot.h"
#include "game/economy/DailyRewardSystem.h"

namespace content {

namespace {

namespace art = content::art;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::TextAnchor;
using game::ResourcesType;

struct DayReward {
    ResourcesType type;
    int amount;  // coins: per level of the streak when no remote value says otherwise
};

/// The seven days of a streak.
constexpr std::array<DayReward, 7> kDays = {{{ResourcesType::Coin, 100},
                                             {ResourcesType::Gem, 5},
                                             {ResourcesType::Coin, 200},
                                             {ResourcesType::Key, 1},
                                             {ResourcesType::Coin, 300},
                                             {ResourcesType::Gem, 10},
                                             {ResourcesType::Key, 3}}};

// Cards 142 wide at a step of 156 leave gaps of 14. Seven of them take 6 * 156 + 142 = 1078 of the
// panel's 1150, so a wider card or step soon runs over the edge.
constexpr Vector2 kCardSize = {142, 236};
constexpr float kCardStep = 156;

engine::Color AmountColor(ResourcesType type) {
    switch (type) {
        case ResourcesType::Gem: return art::ui::kGem;
        case ResourcesType::Key: return art::ui::kKey;
        // Coins, and any type without its own case, get the coin colour.
        default: return art::ui::kCoin;
    }
}

game::DailyRewardSlot* BuildDayCard(Transform* panel, int day, const DayReward& reward) {
    const art::UiSprites& s = art::Ui();
    // Days count from 1 and day 4 is the middle: day 1 lands at -468, day 4 at 0 and day 7 at 468.
    // The 4 has to change with the length of kDays, or the row is no longer centred.
    const float x = (static_cast<float>(day) - 4.f) * kCardStep;
    GameObject* card = ui::Box("day", panel, {0.5f, 0.5f}, {x, 14}, kCardSize);
    auto* slot = card->AddComponent<game::DailyRewardSlot>();
    slot->numDay = day;
    slot->typeReward = reward.type;
    slot->valueReward = reward.amount;
    // The card's own background is handed over, so the slot can apply one of the two tints below
    // to the whole card.
    slot->imageSlot = ui::Sliced(card, s.panelLight);
    slot->currentDayTint = art::ui::kSecondary;
    slot->otherDayTint = art::Shade(art::ui::kPanel, 0.35f);
    slot->GemIcon = s.gem;
    slot->CoinIcon = s.coin;
    slot->KeyIcon = s.key;

    GameObject* title = ui::Box("dayText", &card->transform(), {0.5f, 1}, {0, -8}, {130, 40});
    slot->dayText = ui::Label(&title->transform(), "1 Day", 26, TextAnchor::MiddleCenter);
    GameObject* icon = ui::Box("reward", &card->transform(), {0.5f, 0.5f}, {0, 26}, {84, 84});
    slot->imageReward = ui::Picture(icon, s.coin);
    slot->imageReward->SetRaycastTarget(false);
    GameObject* amount = ui::Box("amount", &card->transform(), {0.5f, 0.5f}, {0, -38}, {130, 40});
    // The amount's colour is fixed here from the table's type, while the coin picture and the "0"
    // are just starting contents.
    slot->RewardText = ui::Label(&amount->transform(), "0", 30, TextAnchor::MiddleCenter, true, AmountColor(reward.type));

    // Bottom of the card: the collect button on the next day, else the lock or nothing.
    slot->buttonCollect = ui::Button(&card->transform(), "collect", {0.5f, 0}, {0, 10}, {126, 52}, s.buttonPrimary,
                                     "TAKE", nullptr, 24);
    // The handler holds a Ref and tests it, so a tap that arrives after the card is gone does
    // nothing.
    engine::Ref<game::DailyRewardSlot> self = slot;
    ui::OnRelease(slot->buttonCollect, [self] {
        if (self) self->ApplyReward();
    });
    // Occupies exactly the collect button's place, so one of the two has to be hidden at a time.
    // The lock is its child and disappears with it, but can also be hidden alone.
    slot->textDay = ui::Box("later", &card->transform(), {0.5f, 0}, {0, 10}, {126, 52});
    slot->lockIcon = ui::Box("lock", &slot->textDay->transform(), {0.5f, 0.5f}, {0, 0}, {44, 44});
    ui::Picture(slot->lockIcon, s.lockIcon)->SetRaycastTarget(false);

    // A taken day: the card dimmed under a big tick.
    slot->panelHideCopmleteDay = ui::Fill("taken", &card->transform(), 4);
    // A white sprite tinted dark at 0.62 alpha. It is the card's last child and so lies over the
    // reward and the button, and the tick inside it is shown and hidden along with it.
    slot->panelHideCopmleteDay->AddComponent<engine::ui::Image>(engine::ui::WhiteSprite())
        ->SetColor(engine::Color(0.1f, 0.11f, 0.14f, 0.62f));
    ui::Label(&slot->panelHideCopmleteDay->transform(), "\u2713", 96, TextAnchor::MiddleCenter, true,
              engine::Color::Hex("#6ee07a"));
    return slot;
}

}  // namespace

DailyRewardUi BuildDailyRewardPanel(Transform* canvas) {
    const art::UiSprites& s = art::Ui();
    DailyRewardUi d;
    d.root = ui::Fill("DailyRewardPanel", canvas);
    // The dimmer comes before the panel so that it darkens the scene and not the panel.
    ui::Dimmer(&d.root->transform());
    GameObject* panel = ui::Box("panel", &d.root->transform(), {0.5f, 0.5f}, {0, -20}, {1150, 390});
    ui::Sliced(panel, s.panel);
    ui::Ribbon(&panel->transform(), "DAILY REWARDS", s.buttonPrimary, 460);
    for (int day = 1; day <= static_cast<int>(kDays.size()); ++day)
        d.slots.push_back(BuildDayCard(&panel->transform(), day, kDays[static_cast<size_t>(day - 1)]));

    GameObject* countdown = ui::Box("countdown", &panel->transform(), {0.5f, 0}, {0, 18}, {700, 40});
    engine::ui::Text* countdownText = ui::Label(&countdown->transform(), "", 26, TextAnchor::MiddleCenter, false);
    // Offset outwards by 18 both ways, so the button sticks out over the panel's top right corner.
    engine::ui::Button* close = ui::Button(&panel->transform(), "close", {1, 1}, {18, 18}, {64, 64}, s.buttonDanger,
                                           nullptr, s.close);

    // The system lives on its own object and not under the root, so hiding the panel does not
    // switch off the component that has to open it again.
    d.system = engine::GameObject::Create("DailyRewardSystem")->AddComponent<game::DailyRewardSystem>();
    d.system->listSlotDailyReward = d.slots;
    d.system->panel = d.root;
    d.system->countdownText = countdownText;
    // Touch switching is passed in as a function, which the system can call without knowing the
    // listener's class.
    d.system->setTouchReactions = &game::GetTouchListener::SetTouchResponseTo;
    engine::Ref<game::DailyRewardSystem> system = d.system;
    ui::OnRelease(close, [system] {
        if (system) system->ClosePanelButton();
    });
    // Hidden last, when all parts are in place. The system, outside this root, stays active.
    d.root->SetActive(false);
    return d;
}

// Looks the instance up at each call, so a building's tap handler needs no pointer to a system
// from a particular scene.
void OpenDailyRewardPanel() {
    if (game::DailyRewardSystem* system = game::DailyRewardSystem::Instance.get()) system->OpenPanel();
}

}  // namespace content
