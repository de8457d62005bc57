#include "game/boosts/UIBaffDebaffIndikator.h"

#include "engine/Log.h"

namespace game {

void UIBaffDebaffIndikator::Start() { Build(); }

void UIBaffDebaffIndikator::Build() {
    if (_built) return;
    _built = true;
    if (typeEffect.size() != effectObjects.size()) {
        engine::Debug::LogError("UIBaffDebaffIndikator: {} effect names but {} icons; no icon is shown", typeEffect.size(),
                                effectObjects.size());
        return;
    }
    for (size_t i = 0; i < typeEffect.size(); ++i) dictionary[typeEffect[i]] = effectObjects[i];
}

void UIBaffDebaffIndikator::SwitchOn(std::string_view type) { Switch(type, true); }
void UIBaffDebaffIndikator::SwitchOff(std::string_view type) { Switch(type, false); }

void UIBaffDebaffIndikator::SwitchOffAll() {
    for (const engine::Ref<engine::GameObject>& icon : effectObjects)
        if (engine::GameObject* o = icon.get()) o->SetActive(false);
}

void UIBaffDebaffIndikator::Switch(std::string_view type, bool on) {
    // A unit may be hit before its first frame: the map is made on first use then.
    Build();
    auto it = dictionary.find(type);
    if (it == dictionary.end()) return;
    engine::GameObject* icon = it->second.get();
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
