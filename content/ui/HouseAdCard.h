#pragma once
// The house advert of the local ads stand-in, shown in the window: a full-screen card of the
// game's own art (a painted banner for the game itself) with a countdown and a close button,
// and the banner strip of the first loaded, visible banner view, at that view's size and place. The card is up while the stand-in
// reports an advert showing; the close button closes it (a rewarded advert closed before its
// countdown ends earns nothing). Banner views are created through the ads service.
//
// BuildHouseAdCard() makes one persistent overlay per run; it finds the ads service through
// the game's services each frame and hides everything when the service is not the stand-in.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace content {

class HouseAdCard : public engine::Component {
public:
    void LateUpdate() override;

    engine::Ref<engine::GameObject> card;
    engine::Ref<engine::ui::Text> countdown;
    engine::Ref<engine::ui::Text> closeHint;
    engine::Ref<engine::GameObject> bannerStrip;
    engine::Ref<engine::ui::Text> bannerText;
};

/// Builds the overlay (once per run; a second call finds the first and returns it).
HouseAdCard* BuildHouseAdCard();

/// Whether the stand-in shows a full-screen advert now, and closing it as its close button does.
bool HouseAdvertShowing();
void CloseHouseAdvert();

}  // namespace content
