// The sound manager's switches, the animator-state hooks that start skeletal animations, and the
// enemy skeleton table.
#include <memory>

#include "CombatFixture.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/combat/enemies/EnemySkeletonSO.h"
#include "game/combat/feedback/IdleState.h"
#include "game/combat/feedback/SkeletonAnimationState.h"
#include "game/core/GlobalValue.h"
#include "game/services/SoundManager.h"

using namespace combat_test;

namespace {

// 44100 samples last a second at the usual rate of 44100 per second, so a clip is still running
// when isPlaying is asked a few frames later.
AudioClipPtr Clip(const char* name) { return AudioClip::Create(name, std::vector<float>(44100, 0.1f)); }

class SoundManagerTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // The two switches are global and outlive a test, so they are turned on here and again in
        // TearDown; a test that turns one off cannot affect the next.
        GlobalValue::SetHasSound(true);
        GlobalValue::SetHasMusic(true);
        GameObject* o = GameObject::Create("sound");
        // Stays open to the end of SetUp, so the manager's Awake comes after both music clips have
        // been assigned.
        BuildScope scope;
        sound = o->AddComponent<SoundManager>();
        sound->soundBattle = Clip("battle");
        sound->soundMenuAndFortress = Clip("menu");
    }
    void TearDown() override {
        GlobalValue::SetHasSound(true);
        GlobalValue::SetHasMusic(true);
        CombatTest::TearDown();
    }
    SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, StartsTheBattleMusicDuringABattle) {
    Steps(1);
    // The battle clip is expected because the base fixture has already put the game into Playing.
    EXPECT_EQ(sound->musicSource()->clip()->name(), "battle");
    EXPECT_TRUE(sound->musicSource()->isPlaying());
    EXPECT_TRUE(sound->musicSource()->loop());
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.5f);
    GameManager::onPauseMusic.Invoke();
    // Pausing is checked as a mute on the source, not as a stop.
    EXPECT_TRUE(sound->musicSource()->mute());
}

TEST_F(SoundManagerTest, WithADeviceTheBattlesEffectsAreSynthesisedWhenItsMusicStarts) {
    int synthesised = 0;
    // The clip makes its samples by calling this function, so the counter tells exactly when that
    // work is done. It goes from 0 to 1 on the first battle-music call after synthesis on play is
    // switched on; neither the switch itself nor the later PlaySfx adds to it.
    auto effect = AudioClip::CreateSynthesised("arrow", [&] {
        ++synthesised;
        return std::vector<float>(100, 0.1f);
    });
    sound->battleEffects = {effect, nullptr};  // an empty entry is passed over
    Steps(1);
    GameManager::onPlayBattleMusic.Invoke();
    EXPECT_EQ(synthesised, 0) << "headless, nothing is synthesised ahead";
    engine.System<AudioSystem>().mixer().SetSynthesiseOnPlay(true);  // as an open device does
    EXPECT_EQ(synthesised, 0);
    GameManager::onPlayBattleMusic.Invoke();
    EXPECT_EQ(synthesised, 1);
    EXPECT_EQ(sound->musicSource()->clip()->name(), "battle");
    SoundManager::PlaySfx(effect);  // made already
    EXPECT_EQ(synthesised, 1);
}

TEST_F(SoundManagerTest, TheSoundSwitchSilencesEffectsTwoWays) {
    Steps(1);
    GlobalValue::SetHasSound(false);
    SoundManager::SetSoundVolume(0);
    // This call must come before the plain one: the call without a volume leaves the source
    // playing, and the silence here could no longer be seen. With the switch off, the form that
    // takes a volume starts nothing, while the plain form starts the clip and relies on the
    // source's volume of 0.
    SoundManager::PlaySfx(Clip("hit"), 0.5f);
    EXPECT_FALSE(sound->effectsSource()->isPlaying());  // nothing at all
    SoundManager::PlaySfx(Clip("hit"));
    EXPECT_TRUE(sound->effectsSource()->isPlaying());  // plays, at volume 0
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 0);
    SoundManager::PlaySfx(std::vector<AudioClipPtr>{});  // an empty list does nothing
}

TEST_F(SoundManagerTest, MusicStartedWhileTheMusicSwitchIsOffRunsSilently) {
    Steps(1);
    GlobalValue::SetHasMusic(false);
    SoundManager::PlayMusic(Clip("tune"), 0.5f);
    EXPECT_EQ(sound->musicSource()->clip()->name(), "tune");
    EXPECT_TRUE(sound->musicSource()->isPlaying());
    // The requested 0.5 is replaced by 0, yet the clip is set and running like any other.
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0);
}

TEST(SoundManagerWithoutInstanceTest, ClassWideCallsDoNothing) {
    Engine engine;
    // No SoundManager component exists in this engine, so the class-wide calls find no instance to
    // work on and must return without touching one.
    SoundManager::PlaySfx(Clip("x"));
    SoundManager::PlayMusic(Clip("x"), 1);
    SoundManager::Click();
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 0);
}

TEST(SkeletonAnimationStateTest, TheTargetIsFoundInTheLowerCaseObjectName) {
    struct Case {
        const char* object;
        const char* target;
        bool matches;
    };
    // The object's name is lower-cased and searched for the target: "knight_blue(clone)" contains
    // "knight". The search runs one way, so "kni" does not match the longer target, and an empty
    // target matches any name.
    const Case cases[] = {{"Knight_Blue(Clone)", "knight", true}, {"KNIGHT", "knight", true},
                          {"Archer", "knight", false},           {"Enemy", "", true},
                          {"kni", "knight", false}};
    for (const Case& c : cases)
        EXPECT_EQ(SkeletonAnimationState::NameMatches(c.object, c.target), c.matches) << c.object << " / " << c.target;
}

class StateHookTest : public CombatTest {
protected:
    // Builds an object with the animator and a child named body with the skeleton, so a hook has
    // to reach the skeleton from its parent object. The attack trigger leads from Idle to Attack
    // and no transition leads back. It also sets skeleton, so it must run before Playing is
    // called.
    Animator* Rig(const std::string& name, const SkeletonAnimationState& hook) {
        auto data = std::make_shared<SkeletonData>("rig");
        data->AddBone("root");
        for (const char* animation : {"Idle", "Attack", "Attack2", "Attack3"})
            data->AddAnimation(animation).SetDuration(1);
        auto controller = std::make_shared<AnimatorController>("hooks");
        controller->AddState("Idle", "Idle", 1.f).AddBehaviour<IdleState>();
        controller->AddState("Attack", "Attack", 1.f).AddBehaviour(hook);
        controller->AddTrigger("attack");
        controller->AddTransition("Idle", "Attack").When("attack");
        // Holds back Awake until the skeleton and the animator are both in place.
        BuildScope scope;
        GameObject* o = GameObject::Create(name);
        GameObject* body = GameObject::Create("body", &o->transform());
        skeleton = body->AddComponent<SkeletonAnimation>(data);
        return o->AddComponent<Animator>(controller);
    }
    std::string Playing() const {
        const TrackEntry* entry = skeleton->animationState().GetCurrent(0);
        // An empty track 0 gives an empty string, which equals none of the expected names.
        return entry ? std::string(entry->animationName()) : "";
    }
    SkeletonAnimation* skeleton = nullptr;
};

TEST_F(StateHookTest, EnteringStatesStartsTheirSkeletalAnimations) {
    SkeletonAnimationState hook;
    hook.targetOfAnimation = "knight";
    hook.nameAnimation = "Attack";
    hook.speed = 1.5f;
    hook.Loop = false;
    Animator* animator = Rig("Knight_1", hook);
    Steps(2);
    // Idle has to be running first; otherwise a later Attack would not show that the change of
    // state started it.
    EXPECT_EQ(Playing(), "Idle");
    animator->SetTrigger("attack");
    Steps(2);
    EXPECT_EQ(Playing(), "Attack");
    EXPECT_FLOAT_EQ(skeleton->timeScale(), 1.5f);
    EXPECT_FALSE(skeleton->animationState().GetCurrent(0)->loop());
}

TEST_F(StateHookTest, AHookForAnotherKindLeavesTheSkeletonAlone) {
    SkeletonAnimationState hook;
    hook.targetOfAnimation = "knight";
    hook.nameAnimation = "Attack";
    // The same rig and trigger as in the test above, but "goblin" does not contain "knight", so
    // the skeleton must stay on Idle.
    Animator* animator = Rig("Goblin", hook);
    Steps(2);
    animator->SetTrigger("attack");
    Steps(2);
    EXPECT_EQ(Playing(), "Idle");
}

TEST_F(StateHookTest, ARandomAttackIsDrawnFromTheListAndLogged) {
    SkeletonAnimationState hook;
    hook.useRandomAttackAnim = true;
    hook.listAnimation = {"Attack2", "Attack3"};
    Animator* animator = Rig("Knight", hook);
    Steps(2);
    // Opened after Idle has settled, so it covers the frames around the attack.
    LogCapture log;
    animator->SetTrigger("attack");
    Steps(2);
    const std::string playing = Playing();
    EXPECT_TRUE(playing == "Attack2" || playing == "Attack3") << playing;
    // Either attack may be drawn, so the expected index is worked out from what is playing:
    // Attack2 is entry 0 and Attack3 entry 1. The log line must match to the space.
    const std::string index = playing == "Attack2" ? "0" : "1";
    EXPECT_TRUE(log.Contains("randomNumber= " + index + "    listAnimation[randomNumber]= " + playing));
}

TEST(EnemySkeletonSOTest, EntriesByPositionAndTemplatesByLevel) {
    Engine engine;
    // The factory keeps the bare pointer and uses it whenever the prefab is built; string literals
    // live long enough for that, a temporary string would not.
    auto make = [](const char* name) { return MakePrefab(name, [name] { return GameObject::Create(name); }); };
    EnemySkeletonSO table;
    table._enemies.push_back({0, {make("goblin")}, CategoryEnemy::Humanoid});
    table._enemies.push_back({1, {make("wolf_1"), make("wolf_2")}, CategoryEnemy::Animal});
    // Stops the test on null, since the next line dereferences the result. Positions on either
    // side of the table, 2 and -1, give null.
    ASSERT_NE(table.TryGetEnemyFromList(1), nullptr);
    EXPECT_EQ(table.TryGetEnemyFromList(1)->SkeletonTemplates[0]->name(), "wolf_1");
    EXPECT_EQ(table.TryGetEnemyFromList(2), nullptr);
    EXPECT_EQ(table.TryGetEnemyFromList(-1), nullptr);

    struct Case {
        int id, level;
        const char* expected;  // null: false
    };
    // Levels count from 1, so level 2 of the wolves is SkeletonTemplates[1], "wolf_2". Level 1
    // succeeds for the goblin, whose list holds one template, but is expected to fail for the
    // wolves, who have two. Level 0, level 3 and the unknown id 7 fail as well.
    const Case cases[] = {{0, 1, "goblin"}, {1, 1, nullptr}, {1, 2, "wolf_2"}, {1, 3, nullptr},
                          {0, 0, nullptr},  {7, 1, nullptr}};
    for (const Case& c : cases) {
        // A fresh reference for each case, so a result left over from an earlier row cannot pass
        // for this one. It is read only when a template is expected.
        PrefabRef found;
        EXPECT_EQ(table.TryGetTemplate(c.id, c.level, found), c.expected != nullptr) << c.id << "/" << c.level;
        if (c.expected) {
            EXPECT_EQ(found->name(), c.expected);
        }
    }
    ASSERT_NE(table.CategoryTable(table._enemies[1]), nullptr);
    EXPECT_EQ(table.CategoryTable(table._enemies[1])->categoryEnemy, CategoryEnemy::Animal);
}

}  // namespace
