#include "content/ui/FloatingTexts.h"

#include "content/ui/UiKit.h"
#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/feedback/AutoDestroy.h"
#include "game/combat/feedback/FloatingText.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

constexpr float kLifetime = 0.9f;
constexpr float kRise = 46;  // canvas units
// Damage numbers are pinned where the unit's health bar is: a label starts above its point, so
// the number never covers the bar.
constexpr float kStartAbove = 26;

/// The template's animation: from just above the pinned point the label rises and fades, every
/// time the pooled copy is shown again.
class RiseAndFade : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> label;
    engine::Ref<engine::ui::Text> text;

    void OnEnable() override {
        auto* rect = label.get();
        auto* t = text.get();
        if (!rect || !t) return;
        engine::Tweens::Kill(rect);
        rect->SetAnchoredPosition({0, kStartAbove});
        engine::Tweens::To([rect] { return rect->anchoredPosition(); },
                           [rect](Vector2 v) { rect->SetAnchoredPosition(v); }, Vector2{0, kStartAbove + kRise},
                           kLifetime)
            .SetTarget(rect)
            .SetEase(engine::Ease::OutCubic);
        // The colour is set just before the copy is shown; fade what it got, late in the life.
        engine::Tweens::To([t] { return t->color().a; },
                           [t](float a) {
                               engine::Color c = t->color();
                               c.a = a;
                               t->SetColor(c);
                           },
                           0.f, kLifetime * 0.4f)
            .SetTarget(rect)
            .SetDelay(kLifetime * 0.6f);
    }
};

engine::PrefabRef MakeTemplate(const char* name, int fontSize) {
    return engine::MakePrefab(name, [name, fontSize] {
        GameObject* root = GameObject::Create(name);
        root->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({220, 60});
        GameObject* labelObject = GameObject::Create("Label", &root->transform());
        auto* rect = labelObject->AddComponent<engine::ui::RectTransform>();
        rect->SetSizeDelta({220, 60});
        engine::ui::Text* text = ui::Label(&labelObject->transform(), "", fontSize, engine::ui::TextAnchor::MiddleCenter);
        auto* floating = root->AddComponent<game::FloatingText>();
        floating->floatingText = text;
        floating->defaultFontSize = fontSize;
        auto* anim = root->AddComponent<RiseAndFade>();
        anim->label = rect;
        anim->text = text;
        auto* off = root->AddComponent<game::AutoDestroy>();
        off->onlyDisactive = true;
        off->destroyAfterTime = kLifetime;
        return root;
    });
}

}  // namespace

const FloatingTextTemplates& FloatingTexts() {
    static const FloatingTextTemplates templates{MakeTemplate("FloatingText", 26), MakeTemplate("FloatingTextGold", 24),
                                                 MakeTemplate("FloatingTextExp", 22)};
    return templates;
}

}  // namespace content
