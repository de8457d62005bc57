/*
 * Turns requests for battle text into pooled text objects placed on the canvas. Requests arrive
 * through the CombatFeedback::showText hook, which always uses the standard kind, or by a direct
 * ShowText call that names the kind. ShowText picks the template, takes a copy from the pool,
 * places it and hands the content to its FloatingText component.
 */
#include "game/combat/feedback/FloatingTextManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "game/combat/feedback/FloatingText.h"
#include "game/core/CombatFeedback.h"
#include "game/core/pools/SpawnSystemHelper.h"

namespace game {

void FloatingTextManager::Awake() {
    Instance = this;
    // Units show their numbers through the combat feedback hook.
    CombatFeedback::showText = [](std::string_view message, engine::Vector2 localOffset, engine::Color color,
                                  engine::Vector2 ownerPosition, int fontSize) {
        // The hook captures nothing and looks up Instance on each call, so it does nothing once
        // the manager is gone.
        if (FloatingTextManager* manager = Instance.get())
            manager->ShowText(message, localOffset, color, ownerPosition, fontSize, FloatingTextType::Standard);
    };
}

void FloatingTextManager::Start() {
    // The scene makes its general pool before this manager, so the pool's Start made the copies.
    // Each is first laid out when a battle shows it: its UI parts are known from now on.
    SpawnSystemHelper* pool = SpawnSystemHelper::instance.get();
    engine::ui::UISystem* ui = engine::Engine::Current().FindSystem<engine::ui::UISystem>();
    if (!pool || !ui) return;
    for (const engine::PrefabRef* kind : {&FloatingText, &FloatingTextGold, &FloatingTextExp}) {
        if (!*kind) continue;
        // The pool files its copies under the template's id; a kind it never made copies of is
        // skipped.
        const auto copies = pool->instantiatedObjects.find((*kind)->id());
        if (copies == pool->instantiatedObjects.end()) continue;
        for (const engine::Ref<engine::GameObject>& copy : copies->second)
            if (engine::GameObject* object = copy.get()) ui->LearnParts(*object);
    }
}

void FloatingTextManager::OnDestroy() {
    // Only the current manager clears Instance, so destroying an older one leaves its successor
    // registered.
    if (Instance.get() == this) Instance = nullptr;
}

void FloatingTextManager::ShowText(std::string_view message, engine::Vector2 localOffset, engine::Color textColor,
                                   engine::Vector2 ownerPosition, int fontSize, FloatingTextType type) {
    // The standard template is required for every kind: without it gold and experience texts are
    // not shown either.
    if (!FloatingText) {
        engine::Debug::Log("Need place FloatingText to GameManage object");
        return;
    }
    const engine::PrefabRef& source = type == FloatingTextType::Exp    ? FloatingTextExp
                                      : type == FloatingTextType::Gold ? FloatingTextGold
                                                                       : FloatingText;
    engine::GameObject* object = SpawnSystemHelper::GetNextObject(source, false);
    if (!object) return;
    // The game:: prefix is needed because the member FloatingText, a template reference, hides the
    // class of that name here.
    auto* text = object->GetComponent<game::FloatingText>();
    if (!text) {
        engine::Debug::LogError("FloatingTextManager: \"{}\" has no FloatingText component", object->name());
        return;
    }
    const engine::Vector2 worldPos = ownerPosition + localOffset;
    // Parenting comes before placing, so the screen position set below is the final one. SetText
    // comes last because it activates the object, which is then already in its place.
    if (engine::Transform* parent = canvas.get()) object->transform().SetParent(parent, false);
    if (engine::Camera* camera = engine::Camera::main())
        object->transform().SetPosition(camera->WorldToScreenPoint(engine::Vector3(worldPos)));
    text->SetText(message, textColor, worldPos, fontSize);
}

// Shorthand for a standard text at the template's default size, which -1 selects.
void FloatingTextManager::ShowText(const FloatingTextParameter& parameter, engine::Vector2 ownerPosition) {
    ShowText(parameter.message, parameter.localTextOffset, parameter.textColor, ownerPosition, -1,
             FloatingTextType::Standard);
}

}  // namespace game
