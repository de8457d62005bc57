#pragma once
// A pop-up that closes itself when the player touches anywhere else: a press that lands outside
// `_content` (the pop-up's card; by default the object itself), on nothing or on another object,
// hides this object. `thisObjJustEnabled` lets the press that opened the pop-up pass.
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace game {

class DoNotCloseOnTouch : public engine::Component {
public:
    bool thisObjJustEnabled = false;
    engine::Ref<engine::GameObject> _content;

    void Update() override;

private:
    bool Inside(const engine::Transform* touched) const;
};

}  // namespace game
