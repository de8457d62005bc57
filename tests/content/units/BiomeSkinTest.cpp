// Enemy kinds with biome looks: their skeletons carry a skin per biome that repaints them, their
// prefabs a skin changer, and a unit that starts on a battlefield wears the shown biome's skin.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/units/EnemyKinds.h"
#include "engine/Engine.h"
#include "engine/animation/SkeletonAnimation.h"
#include "game/combat/enemies/SkinChangerOnBiomes.h"
#include "game/core/CombatFeedback.h"
#include "game/economy/EconomyTestFixture.h"
#include "game/flow/BiomController.h"

namespace {

using game::TypeSkinForBiomes;

// Checks biome looks at three depths: the names that skin values map to, the colours in each
// skeleton's skins, and the skin worn by units created on a battlefield. The kinds listed here
// must have a distinct body colour for each biome, while a kind outside the list must lack the
// biome skins. The last test joins the parts, going from the player's record through the biome
// controller to a spawned unit's skeleton.
const std::set<std::string_view> kSkinnedKinds = {"goblin", "archer-bandit", "wolf", "boar"};
const TypeSkinForBiomes kSkins[] = {TypeSkinForBiomes::Side, TypeSkinForBiomes::OneSide, TypeSkinForBiomes::TwoSide,
                                    TypeSkinForBiomes::ThreeSide, TypeSkinForBiomes::FourSide};

TEST(BiomeSkins, SkinNamesFollowTheTable) {
    // The array position is the enum's numeric value, so reordering the enum breaks this: value 0
    // must give "Side" and value 3 must give "3Side".
    const char* names[] = {"Side", "1Side", "2Side", "3Side", "4Side", "5Side"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(game::SkinName(static_cast<TypeSkinForBiomes>(i)), names[i]);
}

TEST(BiomeSkins, EachSkinnedKindLooksDifferentInEveryBiome) {
    for (const content::EnemyKind& k : content::EnemyKinds()) {
        SCOPED_TRACE(k.name);
        const auto data = content::EnemySkeleton(k.EnemyID);
        if (!kSkinnedKinds.contains(k.name)) {
            EXPECT_LT(data->FindSkin("1Side"), 0);
            continue;
        }
        // The body's fill: one colour per biome, five in all.
        const int body = data->FindSlot(k.name == "goblin" || k.name == "archer-bandit" ? "tunic" : "body");
        ASSERT_GE(body, 0);
        std::vector<engine::Color> fills;
        for (TypeSkinForBiomes skin : kSkins) {
            const int index = data->FindSkin(game::SkinName(skin));
            // Zero fails along with the negative "not found" result, so a biome skin may not sit
            // first in the skeleton's skin list.
            ASSERT_GT(index, 0) << game::SkinName(skin);
            const engine::Attachment* a = data->FindAttachment(index, body, data->slots()[static_cast<size_t>(body)].setupAttachment);
            ASSERT_NE(a, nullptr);
            // Each fill is looked for among those already collected, so five skins give ten
            // comparisons and a repeat is reported under the later skin's name.
            EXPECT_EQ(std::count(fills.begin(), fills.end(), a->fill), 0) << game::SkinName(skin);
            fills.push_back(a->fill);
        }
    }
}

class BiomeSkinOnBattlefield : public economy_test::GameFixture {};

TEST_F(BiomeSkinOnBattlefield, AUnitWearsTheSkinOfTheBiomeOnShow) {
    // The record is set before the controller exists, and one tick passes before units are
    // created, so the biome is chosen by the time they start.
    Record().MaxLevelReached = 25;  // desert
    engine::GameObject::Create("BiomController")->AddComponent<game::BiomController>();
    engine.Tick(1.f / 60);
    engine::GameObject* goblin = engine::Instantiate(content::EnemyPrefab(0), engine::Vector3{}, engine::Quaternion::identity());
    engine::GameObject* golem = engine::Instantiate(content::EnemyPrefab(4), engine::Vector3{4, 0, 0}, engine::Quaternion::identity());
    engine.Tick(1.f / 60);
    EXPECT_EQ(goblin->GetComponentInChildren<engine::SkeletonAnimation>()->skeleton().skinName(), "2Side");
    // The golem is not among the skinned kinds: it gets no changer and keeps "default" on the same
    // battlefield.
    EXPECT_EQ(golem->GetComponent<game::SkinChangerOnBiomes>(), nullptr);
    EXPECT_EQ(golem->GetComponentInChildren<engine::SkeletonAnimation>()->skeleton().skinName(), "default");
    game::CombatFeedback::ClearHooks();
}

}  // namespace
