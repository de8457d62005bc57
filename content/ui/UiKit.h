#pragma once
// Small builders for the game's UI in the house style: rounded dark panels, gold and blue
// buttons, white bold numbers with a dark outline (see content/art/Palette.h). Every element is
// a UI object under `parent`; sizes are in units of the 1280 x 720 reference canvas.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace content::ui {

using engine::Color;
using engine::GameObject;
using engine::SpritePtr;
using engine::Transform;
using engine::Vector2;

/// A root canvas (screen overlay) drawn in `sortingOrder`.
GameObject* Canvas(const char* name, int sortingOrder);
/// An element hung at `anchor` (which is also its pivot) of its parent.
GameObject* Box(const char* name, Transform* parent, Vector2 anchor, Vector2 at, Vector2 size);
/// An element that fills its parent, inset by `inset` on every side.
GameObject* Fill(const char* name, Transform* parent, float inset = 0);
engine::ui::Image* Picture(GameObject* o, const SpritePtr& sprite, Color tint = Color::white());
/// A nine-sliced picture (panels, buttons, bars).
engine::ui::Image* Sliced(GameObject* o, const SpritePtr& sprite, Color tint = Color::white());
/// A label filling `parent`: white with a dark outline, bold unless told otherwise.
engine::ui::Text* Label(Transform* parent, std::string text, int size, engine::ui::TextAnchor align, bool bold = true,
                        Color color = Color::white());
/// A full-screen dimmer that also catches the pointer, so nothing below is pressed.
GameObject* Dimmer(Transform* parent, float alpha = 0.6f);
/// Hides the element (screens are built hidden) and hands it back.
GameObject* Hidden(GameObject* o);
/// A centred panel of the given size on a dimmed screen; `root` receives the screen's root.
GameObject* ModalPanel(const char* name, Transform* canvas, Vector2 size, GameObject** root);
/// A button with a face, an optional icon on the left and an optional label. It grows when
/// pressed and presses in when released (the shared UI animations).
engine::ui::Button* Button(Transform* parent, const char* name, Vector2 anchor, Vector2 at, Vector2 size,
                           const SpritePtr& face, const char* label, const SpritePtr& icon = nullptr, int labelSize = 28);
/// Presses the button in when it is released, then runs `action`.
void OnRelease(engine::ui::Button* button, std::function<void()> action);
/// Shows (or hides) `target` when the button is released; nothing once the target is gone.
void ShowOnRelease(engine::ui::Button* button, GameObject* target, bool show);
/// Marks a button that asks for a rewarded advert: an "AD" badge on its corner while an advert
/// is loaded; dimmed, not interactable and badged "NO AD" while none is.
void RewardedAdvert(engine::ui::Button* button);
/// A dark pill with an icon and a bold number; returns the number's text.
engine::ui::Text* Counter(Transform* parent, const char* name, Vector2 anchor, Vector2 at, float width,
                          const SpritePtr& icon, const char* value);
/// A horizontal bar on a dark track: a slider (not draggable) whose fill picture is `fill`.
struct BarUi {
    engine::ui::Slider* slider = nullptr;
    engine::ui::Image* fill = nullptr;
};
BarUi Bar(Transform* parent, const char* name, Vector2 anchor, Vector2 at, Vector2 size, const SpritePtr& fill,
          Color tint = Color::white());
/// A ribbon title across the top edge of a panel.
engine::ui::Text* Ribbon(Transform* panel, const char* text, const SpritePtr& face, float width);

}  // namespace content::ui
