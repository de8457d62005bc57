/*
 * Builds test objects in steps: create one, set its layer and position, then add a collider or a
 * body. MakeBox and MakeCircle go through MakeObject, so layer and position are set before the
 * collider comes, while AddBody is a separate call made afterwards. Names turns query results into
 * lists that compare in order.
 */
#pragma once
// Small worlds for the physics tests: objects with one collider, placed and layered in one call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

inline GameObject* MakeObject(const std::string& name, Vector2 position, const char* layer) {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(LayerMask::NameToLayer(layer));
    o->transform().SetPosition(position);
    return o;
}

// The size is the full width and height: {1, 1} reaches 0.5 to each side of the centre.
inline BoxCollider2D* AddBox(GameObject* o, Vector2 size, bool trigger = false) {
    auto* c = o->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
    return c;
}

inline GameObject* MakeBox(const std::string& name, Vector2 position, Vector2 size, const char* layer = "Default",
                           bool trigger = false) {
    GameObject* o = MakeObject(name, position, layer);
    AddBox(o, size, trigger);
    return o;
}

inline GameObject* MakeCircle(const std::string& name, Vector2 position, float radius, const char* layer = "Default",
                              bool trigger = false) {
    GameObject* o = MakeObject(name, position, layer);
    auto* c = o->AddComponent<CircleCollider2D>();
    c->SetRadius(radius);
    c->SetIsTrigger(trigger);
    return o;
}

// The type is set after the component is added, so the body is switched from its default type
// before the caller gets it.
inline Rigidbody2D* AddBody(GameObject* o, RigidbodyType2D type) {
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    return rb;
}

// Keeps order and duplicates, so comparing the names checks the order of the results too.
inline std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
    std::vector<std::string> out;
    for (Collider2D* c : colliders) out.push_back(c->gameObject().name());
    return out;
}

// Each hit must have a collider; a miss has none to name.
inline std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit2D& h : hits) out.push_back(h.collider->gameObject().name());
    return out;
}

inline int32_t Mask(std::initializer_list<std::string_view> layers) { return LayerMask::GetMask(layers); }

using Names_t = std::vector<std::string>;

}  // namespace physics_test
