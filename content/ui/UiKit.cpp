/*
 * Composes the game's widgets from a few primitives: Box and Fill create and place an element,
 * Picture, Sliced and Label give it something to draw, and the larger builders nest these.
 * Decorations laid over a button let the pointer through, so that the button below receives it.
 * The actions added to buttons hold engine::Ref handles to scene objects instead of bare pointers.
 * Sprites come from art::Ui() or from the caller, and the builders keep no state of their own.
 */
#include "content/ui/UiKit.h"

#include "content/art/Palette.h"
#include "content/art/Sprites.h"
#include "game/economy/UiAnimations.h"
#include "game/services/RewardedAdButton.h"

namespace content::ui {

namespace art = content::art;
using engine::ui::RectTransform;

GameObject* Canvas(const char* name, int sortingOrder) {
    GameObject* o = engine::ui::CreateUIObject(name, nullptr);
    o->AddComponent<engine::ui::Canvas>()->SetSortingOrder(sortingOrder);
    // The game's screens are laid out on the reference canvas; on a screen of another shape the
    // whole of it stays in view (a tall window shows more room, never cut-off corners).
    o->AddComponent<engine::ui::CanvasScaler>()->screenMatchMode = engine::ui::CanvasScaler::ScreenMatchMode::Shrink;
    return o;
}

// Because the anchor is also the pivot, the offset runs from the parent's edge or corner to the
// same edge or corner of the element: {1, 1} with {-14, -14} sits 14 inside the top right corner.
GameObject* Box(const char* name, Transform* parent, Vector2 anchor, Vector2 at, Vector2 size) {
    GameObject* o = engine::ui::CreateUIObject(name, parent);
    o->GetComponent<RectTransform>()->Place(anchor, at, size);
    return o;
}

GameObject* Fill(const char* name, Transform* parent, float inset) {
    GameObject* o = engine::ui::CreateUIObject(name, parent);
    auto* rect = o->GetComponent<RectTransform>();
    rect->Stretch();
    // On a stretched element the size is relative to the parent, so the inset is taken off twice,
    // once for each side: an inset of 14 gives -28.
    rect->SetSizeDelta({-2 * inset, -2 * inset});
    return o;
}

engine::ui::Image* Picture(GameObject* o, const SpritePtr& sprite, Color tint) {
    auto* image = o->AddComponent<engine::ui::Image>(sprite);
    image->SetColor(tint);
    image->SetPreserveAspect(true);
    return image;
}

engine::ui::Image* Sliced(GameObject* o, const SpritePtr& sprite, Color tint) {
    auto* image = o->AddComponent<engine::ui::Image>(sprite);
    image->SetType(engine::ui::Image::Type::Sliced);
    image->SetColor(tint);
    return image;
}

engine::ui::Text* Label(Transform* parent, std::string text, int size, engine::ui::TextAnchor align, bool bold,
                        Color color) {
    // The text gets a child object of its own, so a label can be put on an element that already
    // carries a picture.
    GameObject* o = Fill("label", parent);
    auto* t = o->AddComponent<engine::ui::Text>(std::move(text));
    t->SetFontSize(size);
    t->SetAlignment(align);
    t->SetFontStyle(bold ? engine::ui::Text::FontStyle::Bold : engine::ui::Text::FontStyle::Normal);
    t->SetColor(color);
    // Sizes from 30 up get the thicker outline; 29 still gets 2.
    t->SetOutline(art::ui::kTextOutline, size >= 30 ? 3.f : 2.f);
    t->SetRaycastTarget(false);
    t->SetWrap(false);
    return t;
}

GameObject* Dimmer(Transform* parent, float alpha) {
    GameObject* o = Fill("dimmer", parent);
    o->AddComponent<engine::ui::Image>(engine::ui::WhiteSprite())->SetColor(Color(0.05f, 0.06f, 0.09f, alpha));
    return o;
}

GameObject* Hidden(GameObject* o) {
    o->SetActive(false);
    return o;
}

// The root pointer is written without a check, so it must not be null. Hide or show the root,
// never the returned panel alone, or the dimmer stays behind.
GameObject* ModalPanel(const char* name, Transform* canvas, Vector2 size, GameObject** root) {
    *root = Fill(name, canvas);
    Dimmer(&(*root)->transform());
    // The shift of 10 down makes up for part of a ribbon's 30 above the top edge: a panel 300 high
    // reaches from -160 to 140, and its ribbon up to 170.
    GameObject* panel = Box("panel", &(*root)->transform(), {0.5f, 0.5f}, {0, -10}, size);
    Sliced(panel, art::Ui().panel);
    return panel;
}

engine::ui::Button* Button(Transform* parent, const char* name, Vector2 anchor, Vector2 at, Vector2 size,
                           const SpritePtr& face, const char* label, const SpritePtr& icon, int labelSize) {
    GameObject* o = Box(name, parent, anchor, at, size);
    Sliced(o, face);
    auto* button = o->AddComponent<engine::ui::Button>();
    engine::Ref<engine::Transform> self = &o->transform();
    button->onPointerDown.Add([self] { game::UiAnimations::PressButton(self.get()); });
    const float iconSize = size.y * 0.66f;
    if (icon) {
        // Without a label the icon is centred: a 60 x 60 button has an icon of 39.6, placed at x =
        // 10.2.
        const float x = label ? 14 : (size.x - iconSize) / 2;
        GameObject* ic = Box("icon", &o->transform(), {0, 0.5f}, {x, 3}, {iconSize, iconSize});
        Picture(ic, icon)->SetRaycastTarget(false);
    }
    if (label) {
        GameObject* area = Fill("labelArea", &o->transform());
        area->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
        // The label is centred in the room right of the icon. For a 180 x 64 button the icon is
        // 42.24, so the area loses 52.24 in width and moves right by half of that, which keeps its
        // right edge on the button's.
        const float left = icon ? iconSize + 10 : 0;
        area->GetComponent<RectTransform>()->SetSizeDelta({-left, 0});
        area->GetComponent<RectTransform>()->SetAnchoredPosition({left / 2, 3});
        Label(&area->transform(), label, labelSize, engine::ui::TextAnchor::MiddleCenter);
    }
    return button;
}

// Each call adds a listener with its own release animation, so two actions on one button play it
// twice. An empty action would throw only when the button is released.
void OnRelease(engine::ui::Button* button, std::function<void()> action) {
    engine::Ref<Transform> self = &button->transform();
    button->onClick.Add([self, action = std::move(action)] {
        // The animation starts first, since the action may hide the screen the button is on.
        game::UiAnimations::AnimateRelease(self.get());
        action();
    });
}

void ShowOnRelease(engine::ui::Button* button, GameObject* target, bool show) {
    // The handle tests false once the target is destroyed, which the check at release time relies
    // on.
    engine::Ref<GameObject> panel = target;
    OnRelease(button, [panel, show] {
        if (panel) panel->SetActive(show);
    });
}

void RewardedAdvert(engine::ui::Button* button) {
    const art::UiSprites& s = art::Ui();
    // Both badges take the same place, 14 beyond the right edge and 16 above the top, so they are
    // meant to be seen one at a time.
    auto badge = [&](const char* name, const char* text, const SpritePtr& face, float width) {
        GameObject* o = Box(name, &button->transform(), {1, 1}, {14, 16}, {width, 34});
        Sliced(o, face);
        Label(&o->transform(), text, 18, engine::ui::TextAnchor::MiddleCenter);
        return o;
    };
    auto* advert = button->gameObject().AddComponent<game::RewardedAdButton>();
    advert->availableMark = badge("ad", "AD", s.buttonDanger, 58);
    advert->unavailableMark = badge("noAd", "NO AD", s.panel, 84);
}

engine::ui::Text* Counter(Transform* parent, const char* name, Vector2 anchor, Vector2 at, float width,
                          const SpritePtr& icon, const char* value) {
    GameObject* pill = Box(name, parent, anchor, at, {width, 50});
    Sliced(pill, art::Ui().panel);
    GameObject* ic = Box("icon", &pill->transform(), {0, 0.5f}, {-12, 1}, {60, 60});
    Picture(ic, icon)->SetRaycastTarget(false);
    GameObject* area = Fill("value", &pill->transform());
    // Taking 64 off the width and moving by 18 leaves margins of 50 on the left and 14 on the
    // right; the icon ends at 48, so the number starts just after it.
    area->GetComponent<RectTransform>()->SetSizeDelta({-64, 0});
    area->GetComponent<RectTransform>()->SetAnchoredPosition({18, 1});
    return Label(&area->transform(), value, 26, engine::ui::TextAnchor::MiddleRight);
}

BarUi Bar(Transform* parent, const char* name, Vector2 anchor, Vector2 at, Vector2 size, const SpritePtr& fill,
          Color tint) {
    GameObject* o = Box(name, parent, anchor, at, size);
    Sliced(o, art::Ui().barBack);
    BarUi bar;
    bar.slider = o->AddComponent<engine::ui::Slider>();
    bar.slider->SetInteractable(false);
    GameObject* area = Fill("fillArea", &o->transform(), 4);
    GameObject* f = engine::ui::CreateUIObject("fill", &area->transform());
    // With no size of its own the fill takes its extent from its anchors within the inset area.
    f->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    bar.fill = Sliced(f, fill, tint);
    bar.fill->SetRaycastTarget(false);
    bar.slider->SetFillRect(f->GetComponent<RectTransform>());
    return bar;
}

engine::ui::Text* Ribbon(Transform* panel, const char* text, const SpritePtr& face, float width) {
    // The ribbon is 78 high and rises 30 above the panel, so it covers the top 48 of it; content
    // must start lower than that.
    GameObject* ribbon = Box("ribbon", panel, {0.5f, 1}, {0, 30}, {width, 78});
    Sliced(ribbon, face);
    GameObject* area = Fill("title", &ribbon->transform());
    area->GetComponent<RectTransform>()->SetAnchoredPosition({0, 3});
    return Label(&area->transform(), text, 40, engine::ui::TextAnchor::MiddleCenter);
}

}  // namespace content::ui
