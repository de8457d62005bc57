/*
 * Registers a renderer with the engine's RenderSystem when enabled and removes it when disabled,
 * or at destruction if still registered and an engine is current.
 */
#include "engine/render/Renderer.h"

#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Renderer::~Renderer() {
    if (_registered && Engine::HasCurrent())
        if (auto* system = Engine::Current().FindSystem<RenderSystem>()) system->Remove(this);
}

void Renderer::OnEnable() { Engine::Current().System<RenderSystem>().Add(this); }

void Renderer::OnDisable() {
    _visible = false;
    if (auto* system = Engine::Current().FindSystem<RenderSystem>()) system->Remove(this);
}

}  // namespace engine
