/*
 * Assembles a modal panel with a ribbon, a currency picture and an OK button, then hands its
 * screen, picture and both currency sprites to the NotEnoughCoins component that the caller gets
 * back. The screen is hidden as the last step.
 */
#include "content/ui/NotEnoughUi.h"

#include "content/art/Sprites.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "game/economy/NotEnoughCoins.h"

namespace content {

game::NotEnoughCoins* BuildNotEnoughPopup(engine::Transform* canvas) {
    const art::UiSprites& s = art::Ui();
    engine::GameObject* screen = nullptr;
    engine::GameObject* panel = ui::ModalPanel("NotEnoughPopup", canvas, {480, 300}, &screen);
    ui::Ribbon(&panel->transform(), "NOT ENOUGH", s.buttonDanger, 320);
    // The component lives beside the screen, so that it wakes (and is found) while the screen is hidden.
    auto* popup = engine::GameObject::Create("NotEnoughCoins", canvas)->AddComponent<game::NotEnoughCoins>();
    popup->Panel = screen;
    engine::GameObject* picture = ui::Box("currency", &panel->transform(), {0.5f, 0.5f}, {0, 10}, {120, 120});
    popup->_image = ui::Picture(picture, s.coin);
    popup->_notEnoughCoins = s.coin;
    popup->_notEnoughGems = s.gem;
    engine::ui::Button* ok = ui::Button(&panel->transform(), "ok", {0.5f, 0}, {0, 22}, {180, 64}, s.buttonPrimary, "OK");
    // The lambda keeps a bare pointer, so the component must live as long as this button; both
    // hang under the same canvas.
    ui::OnRelease(ok, [popup] { popup->Close(); });
    ui::Hidden(screen);
    return popup;
}

}  // namespace content
