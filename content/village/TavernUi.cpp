/*
 * Builds the shop's object tree in code and wires its parts into the game components that run it.
 * RegisterShop hands LevelSpecificsHandler a prefab whose builder, BuildShop, lays out the tavern
 * screen, the reward panel, the tabs, the free reward row, the scrolling cards and the chat popup.
 * The cards come from kOffers, and a card's index there ties it to the tab indexes and to the
 * free-coins builder, so the order of that table matters. TavernShowing and CloseTavern look the
 * built shop up in the scene, while BuildQuickOffers adds a separate button to the pre-battle
 * panel.
 */
#include "content/village/TavernUi.h"

#include <string>
#include <vector>

#include "content/art/Palette.h"
#include "content/art/Sprites.h"
#include "content/ui/LootUi.h"
#include "content/ui/UiKit.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/LevelChecks.h"
#include "game/economy/ChainOfferScroll.h"
#include "game/economy/ChainTavern.h"
#include "game/economy/FreeTaskRewardButton.h"
#include "game/economy/QuickPopupPanel.h"
#include "game/economy/ShopPurchaseItem.h"
#include "game/economy/TavernPanelButton.h"
#include "game/flow/Offers_QuickPanel.h"
#include "game/flow/OpenShop.h"
#include "game/flow/RewardedAdItem.h"

namespace content {

namespace {

namespace art = content::art;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::TextAnchor;
using game::ResourcesType;

// The panel fits between the resource bar and the advert banner.
constexpr Vector2 kPanelSize = {1200, 530};
// Offset of the panel's centre from the middle of the screen: at a height of 530 the panel spans
// from -278 to 252, so a new height moves both edges.
constexpr float kPanelY = -13;
constexpr Vector2 kViewSize = {1140, 370};
// The height is 20 less than the view's, which leaves 10 above and below a card centred in the
// row.
constexpr Vector2 kCardSize = {260, 350};
// Card width 260 plus a gap of 24. About four cards fit the view at once (4 x 284 = 1136 of 1140);
// the rest are reached by scrolling.
constexpr float kCardStep = 284;
constexpr float kFreeCoinsCooldownMinutes = 30;
// The free reward after a victory: plain and doubled (for an advert) coins.
constexpr int kFreeRewardCoins = 150;
// Written out, not computed: a change to the plain reward must be repeated here to keep it double
// (2 x 150 = 300).
constexpr int kFreeRewardCoinsDoubled = 300;

/// One card of the row. A card without a price currency is sold for real money, which this
/// platform does not take.
struct Offer {
    const char* title;
    // None means no in-game currency, and BuildShopCard draws such a card differently. FREE COINS
    // has None too, but its index sends it to another builder.
    ResourcesType price;
    int amount;  // price
    ResourcesType reward;
    // The number on the card's face and, for a shop card, the amount put into its offer. It is 0
    // for FREE COINS, where it only gives the label its first text.
    int rewardAmount;
    const char* remoteKey;
};

// Packs 0-1, coins 2-5 (5: the free coins), gems 6-8.
const Offer kOffers[] = {
    {"STARTER PACK", ResourcesType::None, 0, ResourcesType::Gem, 100, ""},
    {"HERO PACK", ResourcesType::None, 0, ResourcesType::Key, 10, ""},
    {"COIN POUCH", ResourcesType::Gem, 10, ResourcesType::Coin, 300, "offers_coins_small"},
    {"COIN CHEST", ResourcesType::Gem, 50, ResourcesType::Coin, 1800, "offers_coins_medium"},
    {"COIN HOARD", ResourcesType::Gem, 150, ResourcesType::Coin, 6000, "offers_coins_large"},
    {"FREE COINS", ResourcesType::None, 0, ResourcesType::Coin, 0, ""},
    {"GEM SACK", ResourcesType::None, 0, ResourcesType::Gem, 500, ""},
    {"3 KEYS", ResourcesType::Gem, 25, ResourcesType::Key, 3, "offers_keys_small"},
    {"10 KEYS", ResourcesType::Gem, 70, ResourcesType::Key, 10, "offers_keys_large"},
};
// BuildShop loops up to kTavernCards from the header, so a shorter table would be read past its
// end and a longer one would lose its last cards. This checks the count only, not that the order
// still fits the indexes used below.
static_assert(std::size(kOffers) == kTavernCards);

// Every type other than Gem and Key falls back to the coin, None included, so callers must leave
// the icon out themselves when there is no currency.
const engine::SpritePtr& Icon(ResourcesType type) {
    const art::UiSprites& s = art::Ui();
    switch (type) {
        case ResourcesType::Gem: return s.gem;
        case ResourcesType::Key: return s.key;
        default: return s.coin;
    }
}

// Falls back to the coin colour just as Icon falls back to the coin picture; a new currency needs
// a case in both.
engine::Color Tint(ResourcesType type) {
    switch (type) {
        case ResourcesType::Gem: return art::ui::kGem;
        case ResourcesType::Key: return art::ui::kKey;
        default: return art::ui::kCoin;
    }
}

/// The card's face: title, big icon, amount; the caller adds its button.
engine::ui::Text* CardFace(GameObject* card, const Offer& offer) {
    // The title hangs from the card's top edge, while the icon and the amount are placed from its
    // centre (50 above and 38 below). The bottom edge stays free for the button that the caller
    // adds.
    const art::UiSprites& s = art::Ui();
    ui::Sliced(card, s.panelLight, art::Shade(art::ui::kPanel, 0.3f));
    GameObject* title = ui::Box("title", &card->transform(), {0.5f, 1}, {0, -12}, {240, 44});
    ui::Label(&title->transform(), offer.title, 26, TextAnchor::MiddleCenter);
    GameObject* icon = ui::Box("icon", &card->transform(), {0.5f, 0.5f}, {0, 50}, {110, 110});
    ui::Picture(icon, Icon(offer.reward))->SetRaycastTarget(false);
    GameObject* amount = ui::Box("amount", &card->transform(), {0.5f, 0.5f}, {0, -38}, {240, 50});
    // The text is returned because both card builders hand it to their component as the reward
    // label. COIN POUCH starts as "+300" and FREE COINS as "+0".
    return ui::Label(&amount->transform(), "+" + std::to_string(offer.rewardAmount), 36, TextAnchor::MiddleCenter, true,
                     Tint(offer.reward));
}

// Turns one table row into a purchasable card: the face first, then a ShopPurchaseItem that
// receives the offer, the button, both texts and the shared reward panel.
void BuildShopCard(GameObject* card, const Offer& offer, game::BaseRewardPanel* rewardPanel) {
    const art::UiSprites& s = art::Ui();
    engine::ui::Text* amount = CardFace(card, offer);
    auto* item = card->AddComponent<game::ShopPurchaseItem>();
    // Price currency, price, remote key, then the list of rewards, here always a single one. For
    // COIN POUCH that is 10 gems for 300 coins.
    item->_offer = {offer.price, offer.amount, offer.remoteKey, {{offer.reward, offer.rewardAmount}}};
    // Decides the whole look of the card: without a currency the button takes the secondary style
    // and no icon, the price text shrinks from 30 to 22 and a note is added above the button.
    const bool money = offer.price == ResourcesType::None;
    item->_button = ui::Button(&card->transform(), "buy", {0.5f, 0}, {0, 16}, {220, 70},
                               money ? s.buttonSecondary : s.buttonPrimary, "", money ? nullptr : Icon(offer.price), 30);
    // Left empty here and handed to the item; the price itself travels in _offer.
    item->_priceText = ui::Label(&item->_button->transform(), "", money ? 22 : 30, TextAnchor::MiddleCenter);
    item->_rewardText = amount;
    item->_rewardPanel = rewardPanel;
    if (money) {
        GameObject* note = ui::Box("note", &card->transform(), {0.5f, 0}, {0, 92}, {240, 30});
        ui::Label(&note->transform(), "No real-money sales here", 17, TextAnchor::MiddleCenter, false,
                  art::Shade(art::ui::kSecondary, 0.5f));
    }
}

// Uses the same face as a shop card but a RewardedAdItem instead of a purchase, so neither a price
// nor the table's reward amount is passed on.
void BuildFreeCoinsCard(GameObject* card, const Offer& offer, game::BaseRewardPanel* rewardPanel) {
    const art::UiSprites& s = art::Ui();
    engine::ui::Text* amount = CardFace(card, offer);
    auto* item = card->AddComponent<game::RewardedAdItem>();
    item->rewardedTxt = amount;
    item->_rewardPanel = rewardPanel;
    item->_isRecurrent = true;
    item->_recurrencyInMin = kFreeCoinsCooldownMinutes;
    item->Button = ui::Button(&card->transform(), "watch", {0.5f, 0}, {0, 16}, {220, 70}, s.buttonPrimary, "WATCH", nullptr, 28);
    ui::RewardedAdvert(item->Button.get());
    // Same anchor, offset and size as the amount box in CardFace, so when shown it lies exactly
    // over the amount. Move the two together. It starts hidden.
    GameObject* inactive = ui::Box("inactiveTap", &card->transform(), {0.5f, 0.5f}, {0, -38}, {240, 50});
    ui::Label(&inactive->transform(), "COME BACK LATER", 20, TextAnchor::MiddleCenter, true, art::Shade(art::ui::kPanel, 0.7f));
    item->_inactiveTap = ui::Hidden(inactive);
}

// The clickable Button sits on the outer box, and the two looks are children that fill it, so
// swapping them leaves the button itself alone. Both carry the same label and are handed over as
// ActiveView and InactiveView.
game::TavernPanelButton* Tab(Transform* panel, const char* label, float x, game::TavernPanelType type) {
    const art::UiSprites& s = art::Ui();
    GameObject* o = ui::Box(label, panel, {0, 1}, {x, -62}, {180, 60});
    auto* tab = o->AddComponent<game::TavernPanelButton>();
    tab->PanelType = type;
    tab->Button = o->AddComponent<engine::ui::Button>();
    GameObject* active = ui::Fill("active", &o->transform());
    ui::Sliced(active, s.buttonPrimary);
    ui::Label(&active->transform(), label, 26, TextAnchor::MiddleCenter);
    GameObject* inactive = ui::Fill("inactive", &o->transform());
    ui::Sliced(inactive, s.panelLight, art::Shade(art::ui::kPanel, 0.45f));
    ui::Label(&inactive->transform(), label, 26, TextAnchor::MiddleCenter, true, art::Shade(art::ui::kPanel, 0.85f));
    tab->ActiveView = active;
    tab->InactiveView = inactive;
    return tab;
}

/// The free reward row beside the tabs: its mark, the plain button and the advert-doubled one.
game::FreeTaskRewardButton* BuildFreeRewardRow(Transform* panel, game::BaseRewardPanel* rewardPanel) {
    // The pieces share a width of 490: the caption takes 0 to 84, the plain button 90 to 270 and
    // the doubled one 290 to 490. Widening one means shifting those to its right.
    const art::UiSprites& s = art::Ui();
    GameObject* row = ui::Box("FreeTaskRewardButton", panel, {1, 1}, {-50, -62}, {490, 60});
    auto* free = row->AddComponent<game::FreeTaskRewardButton>();
    // Ties the row to the Coins tab by the same enum value that the tab carries.
    free->_panelType = game::TavernPanelType::Coins;
    free->_simpleValue = kFreeRewardCoins;
    free->_adValue = kFreeRewardCoinsDoubled;
    free->_rewardPanel = rewardPanel;
    GameObject* caption = ui::Box("caption", &row->transform(), {0, 0.5f}, {0, 0}, {84, 60});
    ui::Label(&caption->transform(), "FREE", 24, TextAnchor::MiddleLeft);
    free->_simpleGetButton = ui::Button(&row->transform(), "take", {0, 0.5f}, {90, 0}, {180, 60}, s.buttonPrimary, "", s.coin, 26);
    free->_simpleValueText = ui::Label(&free->_simpleGetButton->transform(), "", 26, TextAnchor::MiddleCenter);
    free->_adGetButton = ui::Button(&row->transform(), "double", {0, 0.5f}, {290, 0}, {200, 60}, s.buttonSecondary, "", s.coin, 26);
    ui::RewardedAdvert(free->_adGetButton.get());
    free->_adValueText = ui::Label(&free->_adGetButton->transform(), "", 26, TextAnchor::MiddleCenter);
    // Collects the background images in the order plain, then doubled. Both buttons must exist by
    // now, since the images are read from their objects.
    for (auto* button : {free->_simpleGetButton.get(), free->_adGetButton.get()})
        free->_buttonImages.emplace_back(button->gameObject().GetComponent<engine::ui::Image>());
    // Placed at the upper right corner of the plain button, which ends at 270: the mark starts at
    // 252 and is 30 wide. It is no raycast target, so it does not take taps meant for the button
    // under it.
    GameObject* mark = ui::Box("attention", &row->transform(), {0, 1}, {252, 10}, {30, 30});
    ui::Picture(mark, s.circle, art::ui::kDanger)->SetRaycastTarget(false);
    ui::Label(&mark->transform(), "!", 22, TextAnchor::MiddleCenter);
    free->_attention = mark;
    return free;
}

// The popup layer is a child of the shop, not of the tavern screen, so hiding the tavern does not
// hide it along with it.
game::QuickPopupPanel* BuildQuickPopups(Transform* shop) {
    const art::UiSprites& s = art::Ui();
    GameObject* root = ui::Fill("QuickPopupPanel", shop);
    auto* popups = root->AddComponent<game::QuickPopupPanel>();
    GameObject* background = ui::Dimmer(&root->transform());
    GameObject* popup = ui::Box("discordPopup", &root->transform(), {0.5f, 0.5f}, {0, 0}, {620, 300});
    ui::Sliced(popup, s.panel);
    ui::Ribbon(&popup->transform(), "CHAT SERVER", s.buttonSecondary, 360);
    GameObject* text = ui::Box("text", &popup->transform(), {0.5f, 0.5f}, {0, 20}, {560, 90});
    ui::Label(&text->transform(), "Meet other defenders on our chat server", 24, TextAnchor::MiddleCenter, false);
    popups->_joinButton = ui::Button(&popup->transform(), "join", {0.5f, 0}, {0, 24}, {240, 72}, s.buttonPrimary, "JOIN", nullptr, 30);
    popups->_closeButton = ui::Button(&popup->transform(), "close", {1, 1}, {18, 18}, {64, 64}, s.buttonDanger, nullptr, s.close);
    popups->_background = background;
    popups->_discordPopup = popup;
    return popups;
}

// Builds the whole shop under the canvas and returns its root, which carries OpenShop. The tavern
// screen is a child of its own, so it can be switched off while the root stays active.
GameObject* BuildShop(Transform* canvas) {
    const art::UiSprites& s = art::Ui();
    GameObject* shop = ui::Fill("Shop", canvas);
    auto* open = shop->AddComponent<game::OpenShop>();

    // Created before the reward panels so that these, as later siblings, are drawn on top. The
    // screen's own contents can follow afterwards because they go inside it.
    GameObject* screen = ui::Fill("Tavern", &shop->transform());
    // Over the tavern: what a card or a free reward has paid.
    game::BaseRewardPanel* rewardPanel = BuildRewardPanels(&shop->transform()).single;
    // The tavern's panel only confirms (it never draws again): its button stands in the middle.
    if (auto* confirm = rewardPanel->_confirmButton.get())
        confirm->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, 26});
    ui::Dimmer(&screen->transform(), 0.55f);
    GameObject* panel = ui::Box("panel", &screen->transform(), {0.5f, 0.5f}, {0, kPanelY}, kPanelSize);
    ui::Sliced(panel, s.panel);
    ui::Ribbon(&panel->transform(), "TAVERN", s.buttonPrimary, 380);
    auto* tavern = screen->AddComponent<game::ChainTavern>();
    tavern->_closeButton = ui::Button(&panel->transform(), "close", {1, 1}, {18, 18}, {64, 64}, s.buttonDanger, nullptr, s.close);
    // From 40 the tabs step by 196, their width of 180 plus a gap of 16, and the last ends at 612.
    tavern->_buttons = {Tab(&panel->transform(), "PACKS", 40, game::TavernPanelType::Packs),
                        Tab(&panel->transform(), "COINS", 236, game::TavernPanelType::Coins),
                        Tab(&panel->transform(), "GEMS", 432, game::TavernPanelType::Gems)};
    BuildFreeRewardRow(&panel->transform(), rewardPanel);
    // Positions in kOffers: 2 and 5 are the first and last coin cards, and 6 is the first card of
    // the gems group. They are plain numbers, so inserting or moving a card means updating them by
    // hand.
    tavern->_indexCoins = {2, 5};
    tavern->_indexGems = {6};

    GameObject* view = ui::Box("viewBox", &panel->transform(), {0.5f, 0}, {0, 30}, kViewSize);
    view->AddComponent<engine::ui::Image>(engine::ui::WhiteSprite())->SetColor(art::Shade(art::ui::kPanel, -0.25f));
    // Clips the cards to the view; the row is more than twice as wide and would otherwise be drawn
    // across the panel's edges and beyond.
    view->AddComponent<engine::ui::RectMask2D>();
    // Nine steps of 284 make 2556, plus the margin before the first card. The last step includes
    // its gap, so 24 units stay free after the last card.
    const float rowWidth = kCardStep * kTavernCards + game::ChainOfferScroll::StartMargin;
    GameObject* row = ui::Box("content", &view->transform(), {0, 0.5f}, {0, 0}, {rowWidth, kViewSize.y});
    auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
    scroll->SetViewport(view->GetComponent<engine::ui::RectTransform>());
    scroll->SetContent(row->GetComponent<engine::ui::RectTransform>());
    auto* chain = view->AddComponent<game::ChainOfferScroll>();
    chain->_viewBox = view->GetComponent<engine::ui::RectTransform>();
    chain->_content = row->GetComponent<engine::ui::RectTransform>();
    for (int i = 0; i < kTavernCards; ++i) {
        GameObject* card = ui::Box(kOffers[i].title, &row->transform(), {0, 0.5f},
                                   {game::ChainOfferScroll::StartMargin + kCardStep * static_cast<float>(i), 0}, kCardSize);
        // Chosen by index, not by price: FREE COINS has no currency either and would otherwise be
        // built as a real-money card.
        if (i == game::RewardedAdItem::FreeCoinCard) BuildFreeCoinsCard(card, kOffers[i], rewardPanel);
        else BuildShopCard(card, kOffers[i], rewardPanel);
        // Appended in table order, so an index into this list means the same card as an index into
        // kOffers.
        chain->_offersT.emplace_back(card->GetComponent<engine::ui::RectTransform>());
    }
    tavern->_chainOfferPanel = chain;
    open->_taven = tavern;
    open->_quickPopupPanel = BuildQuickPopups(&shop->transform());
    // Hidden last, once everything is wired. Only the screen is switched off; the shop root with
    // OpenShop stays active.
    screen->SetActive(false);
    return shop;
}

}  // namespace

// Builds nothing yet: the lambda runs when the prefab is instantiated. The canvas is kept as a Ref
// because the lambda outlives this call.
engine::PrefabRef ShopTemplate(Transform* canvas) {
    engine::Ref<Transform> parent = canvas;
    return engine::MakePrefab("res_Shop", [parent] { return BuildShop(parent.get()); });
}

// Sets two static fields that belong together, the template and its parent, both from the same
// canvas. A later call replaces both.
void RegisterShop(Transform* canvas) {
    game::LevelSpecificsHandler::ShopTemplate = ShopTemplate(canvas);
    game::LevelSpecificsHandler::ShopParent = canvas;
}

namespace {
game::OpenShop* SceneShop() {
    // Only a shop that exists already: the back key builds nothing.
    return engine::FindObjectOfType<game::OpenShop>();
}
}  // namespace

// Also false when no shop has been built yet, so a caller need not check for one first.
bool TavernShowing() {
    const game::OpenShop* shop = SceneShop();
    return shop && shop->TavernShown();
}

// Does nothing when the scene has no shop, and never creates one just to close it.
void CloseTavern() {
    if (game::OpenShop* shop = SceneShop()) shop->CloseShop();
}

void BuildQuickOffers(Transform* prestartPanel) {
    const art::UiSprites& s = art::Ui();
    // In the bottom row, between the start and the tavern buttons; the countdown sits above it.
    GameObject* root = ui::Box("Offers_QuickPanel", prestartPanel, {0.5f, 0}, {285, 24}, {230, 124});
    auto* quick = root->AddComponent<game::Offers_QuickPanel>();
    // The visible part is a child of the object that holds the component, so it can be hidden
    // without deactivating the component's own object.
    GameObject* offer = ui::Fill("FreeCoinsOffer", &root->transform());
    quick->FreeCoinsOffer = offer;
    quick->FreeCoinsButton = ui::Button(&offer->transform(), "freeCoins", {0.5f, 0}, {0, 0}, {230, 80}, s.buttonPrimary,
                                        "FREE", s.coin, 28);
    // Sits at the top of the 124-high box with a height of 40, above the 80-high button at the
    // bottom, which leaves 4 between them.
    GameObject* timer = ui::Box("timer", &offer->transform(), {0.5f, 1}, {0, 0}, {150, 40});
    ui::Sliced(timer, s.panel)->SetRaycastTarget(false);
    quick->_timerText = ui::Label(&timer->transform(), "", 24, TextAnchor::MiddleCenter);
    quick->_timer = timer;
    // The offer starts hidden, after its button and timer have been handed to the component.
    offer->SetActive(false);
}

}  // namespace content
