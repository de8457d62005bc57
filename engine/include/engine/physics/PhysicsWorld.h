#pragma once
// PhysicsWorld: the engine system behind the 2D physics, reached as
// Engine::Current().System<PhysicsWorld>() (game code uses Physics2D and the components).
//
// Each frame it brings colliders and bodies up to their transforms; each fixed step (after
// FixedUpdate) it syncs again, steps the simulation, writes the poses of moving bodies back to
// their transforms and then delivers the trigger contacts of that step.
#include <memory>

#include "engine/Engine.h"

namespace engine {

namespace physics_detail {
struct WorldImpl;
}

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void BeginFrame() override;
    void FixedStep(float dt) override;

    physics_detail::WorldImpl& impl() { return *_impl; }

private:
    std::unique_ptr<physics_detail::WorldImpl> _impl;
};

}  // namespace engine
