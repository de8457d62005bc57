/*
 * Checks the mixer's arithmetic and voice bookkeeping on clips of one constant value, then the
 * same behaviour through AudioSource components driven by the engine. A channel carries one main
 * clip, set by Play, plus any overlapping one-shots. Mix writes samples and moves the voices on,
 * while Advance moves them without output and must leave the same state. Synthesised clips add a
 * question of timing: their samples are made once, at the first moment they are needed. The last
 * test reads the peak level after frames run with no real device.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

using namespace engine;

namespace {

// Since each sample is the same, the mixed level is just the sum of value x volume over the
// voices, and one output sample is enough to check it.
AudioClipPtr Constant(float value, float seconds) {
    return AudioClip::Create("dc", std::vector<float>(static_cast<size_t>(seconds * AudioClip::kFrequency), value));
}

TEST(MixerTest, VolumesMuteAndOverlappingShotsAddUp) {
    Mixer m;
    const auto music = m.CreateChannel();
    const auto sfx = m.CreateChannel();
    std::vector<float> out(100);
    struct Case {
        float musicVolume, sfxVolume, master;
        bool musicMuted;
        int shots;
        float expected;
    };
    const Case cases[] = {
        {0.5f, 1.f, 1.f, false, 0, 0.1f},     // 0.5 x 0.2
        {0.5f, 1.f, 1.f, false, 2, 0.1f + 2 * 0.3f * 0.5f},
        {0.5f, 0.5f, 1.f, true, 1, 0.3f * 0.5f * 0.5f},
        {1.f, 1.f, 0.5f, false, 1, (0.2f + 0.3f * 0.5f) * 0.5f},
        {1.f, 1.f, 1.f, false, 8, 1.f},       // clamped
    };
    // The mixer is shared by the cases. Shots last 1 s and only 100 samples are mixed, so
    // leftovers must be stopped, or they would add to the next case. Music needs no Stop: Play
    // replaces the main clip.
    for (const Case& c : cases) {
        m.Stop(sfx);
        m.SetVolume(music, c.musicVolume);
        m.SetVolume(sfx, c.sfxVolume);
        m.SetMasterVolume(c.master);
        m.SetMute(music, c.musicMuted);
        m.Play(music, Constant(0.2f, 1), true);
        // Each shot adds 0.3 x 0.5 = 0.15 before the channel and master volumes. In the last case
        // 0.2 + 8 x 0.15 = 1.4, which the mixer limits to 1.
        for (int i = 0; i < c.shots; ++i) m.PlayOneShot(sfx, Constant(0.3f, 1), 0.5f);
        m.Mix(out.data(), static_cast<int>(out.size()));
        EXPECT_NEAR(out[50], c.expected, 1e-5) << c.musicVolume << " " << c.shots;
    }
}

TEST(MixerTest, MutedMusicKeepsItsPlaceAndOneShotsEnd) {
    Mixer m;
    const auto music = m.CreateChannel();
    m.Play(music, Constant(0.5f, 2), true);
    m.SetMute(music, true);
    std::vector<float> out(AudioClip::kFrequency / 2);
    m.Mix(out.data(), static_cast<int>(out.size()));
    EXPECT_EQ(out.back(), 0.f);
    // Half a second was mixed in silence, and the clip's position still moved by that much.
    EXPECT_NEAR(m.MainTime(music), 0.5f, 1e-4);
    m.SetMute(music, false);
    m.Mix(out.data(), 10);
    EXPECT_NEAR(out[0], 0.5f, 1e-6);

    const auto sfx = m.CreateChannel();
    m.PlayOneShot(sfx, Constant(1, 0.25f), 1);
    EXPECT_TRUE(m.IsPlaying(sfx));
    // The buffer covers 0.5 s and the shot 0.25 s, so it runs out in the middle of a single Mix
    // and has to be dropped there.
    m.Mix(out.data(), static_cast<int>(out.size()));
    EXPECT_FALSE(m.IsPlaying(sfx));
    EXPECT_EQ(m.voiceCount(sfx), 0);
    // Looping music wraps instead of ending.
    EXPECT_TRUE(m.IsPlaying(music));
    m.DestroyChannel(sfx);
    m.PlayOneShot(sfx, Constant(1, 0.25f), 1);  // a dead channel ignores calls
    EXPECT_FALSE(m.IsPlaying(sfx));
}

TEST(MixerTest, AdvancingMovesEveryVoiceAsMixingDoes) {
    // A clip of 100 samples; each case plays it and moves the mixer on in steps of these sizes.
    struct Case {
        bool loop, paused, oneShot;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {false, false, false, {40, 60}},       // ends exactly at its end
        {false, false, false, {99, 5}},        // runs past its end
        {true, false, false, {100, 1}},        // a loop at its end starts over before reading
        {true, false, false, {30, 250, 100}},  // wraps more than once in a step
        {true, true, false, {50}},             // a paused channel stays
        {false, false, true, {70, 40}},        // a one-shot ends and goes
    };
    // Must hold the largest step below, 250 samples.
    std::vector<float> out(400);
    for (const Case& c : cases) {
        Mixer mixed, advanced;
        Mixer::ChannelId channel = 0;
        for (Mixer* m : {&mixed, &advanced}) {
            // Fresh mixers hand out the same first id, so one variable serves for both in the
            // comparisons.
            channel = m->CreateChannel();  // the same in both
            if (c.oneShot) m->PlayOneShot(channel, Constant(0.1f, 100.f / AudioClip::kFrequency), 1);
            else m->Play(channel, Constant(0.1f, 100.f / AudioClip::kFrequency), c.loop);
            m->SetPaused(channel, c.paused);
        }
        // Compared after each step, not just at the end, so a difference at a clip's edge cannot
        // be hidden by a later wrap. For steps 30, 250, 100 the loop stands at 30, then 280 - 200
        // = 80, then 80 again.
        for (int step : c.steps) {
            mixed.Mix(out.data(), step);
            advanced.Advance(step);
            EXPECT_EQ(advanced.MainTime(channel), mixed.MainTime(channel)) << c.loop << " " << step;
            EXPECT_EQ(advanced.voiceCount(channel), mixed.voiceCount(channel)) << c.loop << " " << step;
            EXPECT_EQ(advanced.IsPlaying(channel), mixed.IsPlaying(channel)) << c.loop << " " << step;
        }
    }
}

TEST(MixerTest, ASynthesisedClipIsMadeOnceWhenFirstPlayed) {
    int made = 0;
    // No length is told here, so the samples have to be made as soon as the clip is played, before
    // any mixing.
    const AudioClipPtr clip = AudioClip::CreateSynthesised("late", [&made] {
        ++made;
        return std::vector<float>(50, 0.5f);
    });
    Mixer m;
    const auto channel = m.CreateChannel();
    EXPECT_EQ(made, 0);
    m.Play(channel, clip, false);
    // The same clip sounds twice at once, giving 0.5 + 0.5 = 1 below, from samples made a single
    // time.
    m.PlayOneShot(channel, clip, 1);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(clip->sampleCount(), 50u);
    std::vector<float> out(10);
    m.Mix(out.data(), 10);
    EXPECT_NEAR(out[0], 1.f, 1e-6);
    EXPECT_EQ(made, 1);
}

TEST(MixerTest, AClipOfKnownLengthIsMadeOnlyWhenMixedUnlessADeviceWaits) {
    for (const bool device : {false, true}) {
        int made = 0;
        const AudioClipPtr clip = AudioClip::CreateSynthesised("tune", [&made] {
            ++made;
            // Makes 30 samples against a told length of 40, so the last 10 are padding.
            return std::vector<float>(30, 0.5f);
        }, 40);
        Mixer m;
        m.SetSynthesiseOnPlay(device);
        const auto channel = m.CreateChannel();
        m.PlayOneShot(channel, clip, 1);
        // Stops one sample short of the told end. Without a device waiting, the told length alone
        // keeps the voice going and nothing is synthesised.
        m.Advance(39);
        EXPECT_EQ(clip->sampleCount(), 40u) << device;
        EXPECT_EQ(m.voiceCount(channel), 1) << device;
        EXPECT_EQ(made, device ? 1 : 0) << device;
        // Filled with 1 so that a 0 read afterwards must have been written by Mix. The first
        // sample is number 39, in the padding; the second lies past the end, which drops the
        // voice.
        std::vector<float> out(2, 1.f);
        m.Mix(out.data(), 2);
        EXPECT_EQ(made, 1) << device;
        EXPECT_EQ(out[0], 0.f) << device;  // what the synthesis made is padded to the length told
        EXPECT_EQ(m.voiceCount(channel), 0) << device;
    }
    // The opposite mismatch: 30 samples made for a told length of 20 are cut to 20.
    const AudioClipPtr longer = AudioClip::CreateSynthesised("cut", [] { return std::vector<float>(30, 0.5f); }, 20);
    EXPECT_EQ(longer->samples().size(), 20u);
}

TEST(AudioSourceTest, NullDeviceRunsClipsAtTheFramePace) {
    Engine engine;
    GameObject* o = GameObject::Create("SoundManager");
    auto* music = o->AddComponent<AudioSource>();
    auto* sfx = o->AddComponent<AudioSource>();
    music->SetLoop(true);
    music->SetVolume(0.5f);
    music->SetClip(Constant(0.4f, 1));
    music->Play();
    sfx->PlayOneShot(Constant(0.4f, 0.5f), 1.f);
    // Six frames make 0.1 s, so a frame defaults to 1/60 s. Music gives 0.4 x 0.5 = 0.2 and the
    // shot its full 0.4.
    engine.Step(6);  // 0.1 s
    EXPECT_TRUE(sfx->isPlaying());
    EXPECT_NEAR(engine.System<AudioSystem>().lastPeak(), 0.2f + 0.4f, 1e-4);
    // 36 frames are 0.6 s, beyond the shot's 0.5 s but within the music's first loop.
    engine.Step(30);  // past the one-shot's end
    EXPECT_FALSE(sfx->isPlaying());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(engine.System<AudioSystem>().lastPeak(), 0.2f, 1e-4);
    music->SetMute(true);
    engine.Step(1);
    EXPECT_EQ(engine.System<AudioSystem>().lastPeak(), 0.f);
    // Muting silences the output without stopping playback; disabling, below, does stop it.
    EXPECT_TRUE(music->isPlaying());

    // Disabling stops it; destroying gives the channel back without any dangling voice.
    music->SetEnabled(false);
    EXPECT_FALSE(music->isPlaying());
    Destroy(o);
    engine.Step(1);
    EXPECT_EQ(engine.System<AudioSystem>().lastPeak(), 0.f);
}

}  // namespace
