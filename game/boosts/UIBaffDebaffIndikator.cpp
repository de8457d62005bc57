#include "game/boosts/UIBaffDebaffIndikator.h"

#include "engine/Log.h"

namespace game {

void UIBaffDebaffIndikator::Start() { ListsMatch(); }

bool UIBaffDebaffIndikator::ListsMatch() {
    const bool match = typeEffect.size() == effectObjects.size();
    if (!match && !_checked)
        engine::Debug::LogError("UIBaffDebaffIndikator: {} effect names but {} icons; no icon is shown", typeEffect.size(),
                                effectObjects.size());
    _checked = true;
    return match;
}

engine::GameObject* UIBaffDebaffIndikator::Icon(std::string_view type) {
    // A look-up in the short list, not a map made at the unit's first frame: a unit brought in
    // by a wave allocates nothing.
    if (!ListsMatch()) return nullptr;
    for (size_t i = typeEffect.size(); i-- > 0;)
        if (typeEffect[i] == type) return effectObjects[i].get();
    return nullptr;
}

void UIBaffDebaffIndikator::SwitchOn(std::string_view type) { Switch(type, true); }
void UIBaffDebaffIndikator::SwitchOff(std::string_view type) { Switch(type, false); }

void UIBaffDebaffIndikator::SwitchOffAll() {
    for (const engine::Ref<engine::GameObject>& icon : effectObjects)
        if (engine::GameObject* o = icon.get()) o->SetActive(false);
}

void UIBaffDebaffIndikator::Switch(std::string_view type, bool on) {
    engine::GameObject* icon = Icon(type);
    if (!icon || icon->activeSelf() == on) return;
    icon->SetActive(on);
    PackShown();
}

void UIBaffDebaffIndikator::PackShown() {
    std::vector<engine::GameObject*> shown;
    for (const engine::Ref<engine::GameObject>& icon : effectObjects)
        if (engine::GameObject* o = icon.get(); o && o->activeSelf()) shown.push_back(o);
    if (shown.empty()) return;
    const float first = -iconSpacing * static_cast<float>(shown.size() - 1) / 2;
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->transform().SetLocalPosition({first + iconSpacing * static_cast<float>(i), 0, 0});
}

}  // namespace game
