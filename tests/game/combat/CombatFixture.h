/*
 * Derived fixtures call CombatTest::SetUp first: it clears the feedback hooks, installs a recorder
 * for shown texts, seeds the random numbers and puts the manager into Playing. Tests then build
 * scenery and units with the helpers and move time on with Steps and Seconds, both counted in
 * frames of kFrame. Results are read back from three records: the hits of a DamageProbe, the
 * hitReactions of a CountingUnit and the fixture's texts. The hooks are global and the recorder
 * holds the fixture's address, so TearDown has to clear them.
 */
#pragma once
// Small battlefields for the combat tests: an engine on a virtual clock, a game manager in the
// Playing state, ground, units and probes that record what reaches them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Layers.h"
#include "engine/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/combat/enemies/SmartEnemyGrounded.h"
#include "game/core/CombatFeedback.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/ICanTakeDamage.h"

namespace combat_test {

using namespace engine;
using namespace game;

constexpr float kFrame = 1.f / 60.f;

inline int Layer(const char* name) { return LayerMask::NameToLayer(name); }
inline int32_t Mask(std::initializer_list<std::string_view> names) { return LayerMask::GetMask(names); }

/// A receiver that only records the hits it gets.
class DamageProbe : public Component, public ICanTakeDamage {
public:
    struct HitRecord {
        float damage;
        Vector2 hitPoint;
        GameObject* instigator;
        BODYPART bodyPart;
        float timeEffect;
        // Notes just whether a record came along; the pointer belongs to the caller and may be
        // dangling by the time a test looks at the hit.
        bool hadWeaponEffect;
        WEAPON_EFFECT forceEffect;
    };
    void TakeDamage(float damage, Vector2 force, Vector2 hitPoint, GameObject* instigator, BODYPART bodyPart,
                    float timeEffect, const WeaponEffect* weaponEffect, WEAPON_EFFECT forceEffect) override {
        // The values follow the field order of HitRecord, so a field moved there must move here
        // too. The force is not recorded.
        hits.push_back({damage, hitPoint, instigator, bodyPart, timeEffect, weaponEffect != nullptr, forceEffect});
    }
    float total() const {
        float sum = 0;
        for (const auto& h : hits) sum += h.damage;
        return sum;
    }
    std::vector<HitRecord> hits;
};

/// A walking unit that counts its hit reactions.
class CountingUnit : public SmartEnemyGrounded {
public:
    void Hit(Vector2 force, bool pushBack, bool knockDownRagdoll, bool shock) override {
        // Counted before the base class runs, so a call that the base ignores still counts.
        ++hitReactions;
        SmartEnemyGrounded::Hit(force, pushBack, knockDownRagdoll, shock);
    }
    int hitReactions = 0;
};

struct ShownText {
    std::string message;
    Vector2 localOffset;
    Color color;
    Vector2 ownerPosition;
    int fontSize;
};

class CombatTest : public ::testing::Test {
protected:
    void SetUp() override {
        CombatFeedback::ClearHooks();
        CombatFeedback::showText = [this](std::string_view message, Vector2 offset, Color color, Vector2 owner,
                                          int size) {
            // The message arrives as a view and is copied into a string, because the recorded text
            // is read long after the call.
            texts.push_back({std::string(message), offset, color, owner, size});
        };
        Random::InitState(12345);
        GameObject* managerObject = GameObject::Create("GameManager");
        manager = managerObject->AddComponent<GameManager>();
        engine.Step(1, kFrame);
        // Set after the manager's first frame, so that nothing done in that frame can replace
        // Playing.
        manager->SetState(GameState::Playing);
    }
    void TearDown() override { CombatFeedback::ClearHooks(); }

    void Steps(int frames) { engine.Step(frames, kFrame); }
    // Rounds to the nearest frame: 0.95 s gives 57 frames. A bare cast would lose a frame whenever
    // the quotient fell just below a whole number.
    void Seconds(float seconds) { engine.Step(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

    static GameObject* MakeObject(const std::string& name, Vector2 at, const char* layer) {
        GameObject* o = GameObject::Create(name);
        o->SetLayer(Layer(layer));
        o->transform().SetPosition(at);
        return o;
    }
    static BoxCollider2D* AddBox(GameObject* o, Vector2 size, bool trigger = false) {
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    /// A flat slab whose top is at `top`, from x0 to x1.
    static GameObject* Ground(float x0, float x1, float top, const char* tag = nullptr) {
        // The slab is 1 high, so its centre lies half a unit below the top: Ground(-20, 20, 0) is
        // centred at (0, -0.5) and 40 wide.
        GameObject* g = MakeObject("ground", {(x0 + x1) / 2, top - 0.5f}, "Ground");
        AddBox(g, {x1 - x0, 1});
        if (tag) g->SetTag(tag);
        return g;
    }
    /// A damage probe with a box collider.
    static DamageProbe* Probe(const std::string& name, Vector2 at, const char* layer = "Player") {
        GameObject* o = MakeObject(name, at, layer);
        AddBox(o, {1, 1});
        return o->AddComponent<DamageProbe>();
    }
    /// A walking unit standing with its feet at `at`; components are added before its Awake.
    template <class Unit = CountingUnit>
    Unit* Walker(const std::string& name, Vector2 at, const char* layer = "Enemy") {
        // Lives until the return, so the collision mask and the start behaviour are also in place
        // before Awake.
        BuildScope scope;
        GameObject* o = MakeObject(name, {at.x, at.y + 0.5f}, layer);
        AddBox(o, {1, 1});
        auto* ground = o->AddComponent<Controller2D>();
        ground->collisionMask = Mask({"Ground"});
        auto* unit = o->AddComponent<Unit>();
        unit->startBehavior = STARTBEHAVIOR::NONE;
        return unit;
    }

    // Declared first and therefore destroyed last, after texts; a late hook call would then write
    // into a dead vector if TearDown had not cleared the hook.
    Engine engine;
    GameManager* manager = nullptr;
    std::vector<ShownText> texts;
};

}  // namespace combat_test
