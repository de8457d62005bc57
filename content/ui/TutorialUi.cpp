#include "content/ui/TutorialUi.h"

#include "content/art/Painter.h"
#include "content/art/Palette.h"
#include "content/art/Sprites.h"
#include "content/ui/UiKit.h"
#include "engine/render/Bitmap.h"
#include "game/tutorial/AttentionController.h"
#include "game/tutorial/ToolsCanvas.h"

namespace content {
namespace {

using art::Capsule;
using art::kOutline;
using art::Paint;
using art::Painter;
using art::RoundedRect;
using engine::Bitmap;
using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::SpritePtr;
using engine::Vector2;
using engine::ui::TextAnchor;

/// Above the battle UI and the result screens, below the lost-connection screen.
constexpr int kSortingOrder = 22;
const Color kSkin = Color::Hex("#ffd7ae"), kCuff = Color::Hex("#5aa0e6");
constexpr Vector2 kHandSize{84, 112};

/// A hand pointing down, 84 x 112 pixels, y up: the fingertip at the bottom centre.
Bitmap PaintHand() {
    Bitmap b(84, 112);
    Painter p(b);
    const Paint skin = Paint::Linear(art::Shade(kSkin, 0.08f), art::Shade(kSkin, -0.1f), {0, 112}, {0, 0});
    p.FillOutlined(Capsule({42, 14}, {42, 66}, 11), skin, kOutline, 3);
    for (float x : {57.f, 70.f}) p.FillOutlined(Capsule({x, 46}, {x, 64}, 8), skin, kOutline, 3);
    p.FillOutlined(Capsule({24, 56}, {16, 72}, 8), skin, kOutline, 3);
    p.FillOutlined(RoundedRect({20, 56, 58, 32}, 12), skin, kOutline, 3);
    p.FillOutlined(RoundedRect({24, 84, 52, 24}, 6), Paint::Linear(art::Shade(kCuff, 0.1f), art::Shade(kCuff, -0.15f), {0, 108}, {0, 84}),
                   kOutline, 3);
    p.Fill(art::Ellipse({38, 40}, {3, 9}), Color::white().WithAlpha(0.4f));
    return b;
}

const SpritePtr& HandSprite() {
    static const SpritePtr hand = Sprite::CreatePainted("tutorialHand", 84, 112, PaintHand);  // when first drawn
    return hand;
}

struct MessageBox {
    Vector2 size;
    int textSize;
};
/// Small, medium and large, matched to the message lengths the overlay picks them by.
constexpr MessageBox kBoxes[] = {{{740, 72}, 26}, {{920, 72}, 24}, {{1060, 84}, 24}};

}  // namespace

game::ToolsCanvas* BuildTutorialOverlay() {
    GameObject* canvas = ui::Canvas("TutorialCanvas", kSortingOrder);
    auto* tools = canvas->AddComponent<game::ToolsCanvas>();
    GameObject* root = ui::Fill("tutorialTools", &canvas->transform());
    tools->_tutorialTools = root;

    // The dimmed screen: four pieces that catch the pointer, leaving the target free.
    for (size_t i = 0; i < tools->_shades.size(); ++i) {
        GameObject* shade = ui::Box("shade", &root->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
        shade->AddComponent<engine::ui::Image>(engine::ui::WhiteSprite())->SetColor(Color(0.05f, 0.06f, 0.09f, 0.65f));
        tools->_shades[i] = shade->GetComponent<engine::ui::RectTransform>();
        shade->SetActive(false);
    }

    // Over the cut-out, above whatever the frozen battle left on the target.
    GameObject* hole = ui::Box("cutOut", &root->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    hole->AddComponent<engine::ui::Image>(engine::ui::WhiteSprite())->SetColor(Color(1, 1, 1, 0));
    tools->_cutOut = hole->AddComponent<engine::ui::Button>();
    hole->SetActive(false);

    for (const MessageBox& box : kBoxes) {
        GameObject* panel = ui::Box("message", &root->transform(), {0.5f, 1}, {0, -108}, box.size);
        ui::Sliced(panel, art::Ui().panel)->SetRaycastTarget(false);
        GameObject* inset = ui::Fill("text", &panel->transform(), 14);
        engine::ui::Text* text = ui::Label(&inset->transform(), "", box.textSize, TextAnchor::MiddleCenter);
        text->SetRaycastTarget(false);
        tools->_messages.emplace_back(panel);
        tools->_messageTexts.emplace_back(text);
        panel->SetActive(false);
    }

    // The pointer's object sits on the target; the hand hangs above it by its fingertip.
    GameObject* pointer = ui::Box("pointer", &root->transform(), {0.5f, 0.5f}, {0, 0}, {1, 1});
    GameObject* hand = ui::Box("hand", &pointer->transform(), {0.5f, 0.5f}, {0, 0}, kHandSize);
    hand->GetComponent<engine::ui::RectTransform>()->SetPivot({0.5f, 0});
    ui::Picture(hand, HandSprite())->SetRaycastTarget(false);
    tools->_pointer = &pointer->transform();
    tools->_pointerImage = &hand->transform();
    tools->_pointerCentralPos = {640, 360};
    pointer->SetActive(false);
    return tools;
}

void AddVillageAttention(engine::ui::Button* toVillage) {
    GameObject* badge = ui::Box("attention", &toVillage->transform(), {1, 1}, {6, 6}, {34, 34});
    ui::Picture(badge, art::Ui().circle, art::ui::kDanger)->SetRaycastTarget(false);
    ui::Label(&badge->transform(), "!", 24, TextAnchor::MiddleCenter)->SetRaycastTarget(false);
    badge->SetActive(false);
    toVillage->gameObject().AddComponent<game::AttentionController>()->attentionIcon = badge;
}

}  // namespace content
