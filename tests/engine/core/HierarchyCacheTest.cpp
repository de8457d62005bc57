// The hierarchy's kept state: activeInHierarchy as a flag, the cached world pose, and the frame
// skipping call-backs a component does not override. Each is read right after the change that
// must refresh it, having been read (and so cached) before.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Engine.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(HierarchyCacheTest, ActiveInHierarchyFollowsActivationAndReparenting) {
    Engine engine;
    GameObject* off = GameObject::Create("off");
    GameObject* on = GameObject::Create("on");
    GameObject* child = GameObject::Create("child", &on->transform());
    GameObject* grandchild = GameObject::Create("grandchild", &child->transform());
    off->SetActive(false);
    EXPECT_TRUE(grandchild->activeInHierarchy());

    child->transform().SetParent(&off->transform());  // under an inactive parent
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(grandchild->activeInHierarchy());
    grandchild->SetActive(false);
    off->SetActive(true);  // the grandchild stays off by itself
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_FALSE(grandchild->activeInHierarchy());
    grandchild->SetActive(true);
    EXPECT_TRUE(grandchild->activeInHierarchy());

    off->SetActive(false);
    GameObject* born = GameObject::Create("born", &grandchild->transform());  // created under it
    EXPECT_FALSE(born->activeInHierarchy());
    born->transform().SetParent(nullptr);
    EXPECT_TRUE(born->activeInHierarchy());
}

TEST(HierarchyCacheTest, WorldPoseFollowsEveryChangeAboveIt) {
    Engine engine;
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", &root->transform());
    GameObject* leaf = GameObject::Create("leaf", &mid->transform());
    mid->transform().SetLocalPosition({1, 0, 0});
    leaf->transform().SetLocalPosition({1, 0, 0});
    ExpectNear(leaf->transform().position(), {2, 0, 0});

    root->transform().SetLocalPosition({10, 0, 0});
    ExpectNear(leaf->transform().position(), {12, 0, 0});
    root->transform().SetLocalScale({2, 2, 1});
    ExpectNear(leaf->transform().position(), {14, 0, 0});
    ExpectNear(leaf->transform().lossyScale(), {2, 2, 1});
    root->transform().Rotate({0, 0, 90});
    ExpectNear(leaf->transform().position(), {10, 4, 0});
    EXPECT_NEAR(leaf->transform().eulerAngles().z, 90, 1e-3);

    GameObject* other = GameObject::Create("other");
    other->transform().SetPosition({-5, 0, 0});
    mid->transform().SetParent(&other->transform(), false);  // keeps the local pose
    ExpectNear(leaf->transform().position(), {-3, 0, 0});
    other->transform().SetPosition({0, 3, 0});
    ExpectNear(leaf->transform().position(), {2, 3, 0});
    leaf->transform().SetParent(nullptr);  // keeps the world pose
    other->transform().SetPosition({100, 0, 0});
    ExpectNear(leaf->transform().position(), {2, 3, 0});
}

TEST(HierarchyCacheTest, WorldVersionChangesWithEveryMoveAboveAndOnlyThen) {
    Engine engine;
    GameObject* root = GameObject::Create("root");
    GameObject* leaf = GameObject::Create("leaf", &root->transform());
    const Transform& t = leaf->transform();
    t.position();  // read: the next change must show
    const uint32_t before = t.worldVersion();
    root->transform().SetPosition({0, 0, 0});  // the same value
    EXPECT_EQ(t.worldVersion(), before);
    root->transform().SetPosition({1, 0, 0});
    const uint32_t moved = t.worldVersion();
    EXPECT_NE(moved, before);
    root->transform().SetPosition({2, 0, 0});  // unread since: the version already differs
    t.position();
    EXPECT_EQ(t.worldVersion(), moved);
    root->transform().SetLocalScale({2, 2, 1});
    EXPECT_NE(t.worldVersion(), moved);
}

TEST(HierarchyCacheTest, ForgottenPosesComeBackTheSameUnderNewVersions) {
    // Forgetting is no move: every pose is worked out again bit for bit, yet whoever kept
    // something by a version looks again, and a move afterwards still reaches what is read.
    Engine engine;
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", &root->transform());
    GameObject* leaf = GameObject::Create("leaf", &mid->transform());
    root->transform().SetLocalPosition({0.3f, -1.7f, 0});
    mid->transform().SetLocalEulerAngles({0, 180, 33});
    mid->transform().SetLocalScale({0.56f, 0.7f, 1});
    leaf->transform().SetLocalPosition({1.1f, 2.9f, 0});
    const Transform& t = leaf->transform();
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    const uint32_t version = t.worldVersion();

    root->transform().ForgetWorldPoses();
    EXPECT_NE(t.worldVersion(), version);
    const Vector3 again = t.position();
    const Quaternion turned = t.rotation();
    EXPECT_EQ(std::memcmp(&again, &position, sizeof again), 0);
    EXPECT_EQ(std::memcmp(&turned, &rotation, sizeof turned), 0);

    root->transform().SetLocalPosition({10.3f, -1.7f, 0});
    ExpectNear(t.position(), position + Vector3{10, 0, 0});
}

TEST(HierarchyCacheTest, ReadChildrenFollowTheirParentAmongManySiblingsAndAfterReordering) {
    // A moving parent visits only the children read since it last moved: those must be found
    // wherever they stand, past the 63rd child too, and after the list of children changed.
    Engine engine;
    GameObject* root = GameObject::Create("root");
    std::vector<Transform*> kids;
    for (int i = 0; i < 70; ++i) {
        kids.push_back(&GameObject::Create("kid", &root->transform())->transform());
        kids.back()->SetLocalPosition({static_cast<float>(i), 0, 0});
    }
    struct Case {
        const char* change;
        void (*apply)(Engine& engine, std::vector<Transform*>& kids);
    };
    const Case cases[] = {
        {"nothing", [](Engine&, std::vector<Transform*>&) {}},
        {"an earlier sibling leaves", [](Engine&, std::vector<Transform*>& k) { k[0]->SetParent(nullptr); }},
        {"a sibling moves to the front", [](Engine&, std::vector<Transform*>& k) { k[69]->SetAsFirstSibling(); }},
        {"a sibling is destroyed",
         [](Engine& e, std::vector<Transform*>& k) {
             Destroy(&k[1]->gameObject());
             e.Step(1, 0.02f);
         }},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        kids[2]->position();  // read (cached)
        kids[66]->position();
        c.apply(engine, kids);
        x += 100;
        root->transform().SetPosition({x, 0, 0});
        ExpectNear(kids[2]->position(), {x + 2, 0, 0});
        ExpectNear(kids[66]->position(), {x + 66, 0, 0});
    }
}

std::vector<std::string>* g_calls = nullptr;

struct Base : Component {
    void Update() override { g_calls->push_back("Base.Update"); }
};
struct Derived : Base {  // inherits Update from a component base
    void LateUpdate() override { g_calls->push_back("Derived.LateUpdate"); }
};
class Hidden : public Component {  // overrides privately
    void FixedUpdate() override { g_calls->push_back("Hidden.FixedUpdate"); }
};

TEST(HierarchyCacheTest, TheFrameCallsEveryOverrideHoweverDeclared) {
    std::vector<std::string> calls;
    g_calls = &calls;
    {
        Engine engine;
        GameObject* o = GameObject::Create("o");
        o->AddComponent<Derived>();
        o->AddComponent<Hidden>();
        engine.Step(1, 0.02f);
    }
    g_calls = nullptr;
    EXPECT_EQ(calls, (std::vector<std::string>{"Hidden.FixedUpdate", "Base.Update", "Derived.LateUpdate"}));
}

}  // namespace
