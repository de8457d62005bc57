#pragma once
// The single audio player of a scene: music and sound effects over two audio sources it makes
// itself, honouring the player's sound and music switches (GlobalValue::HasSound, HasMusic).
//
// Volumes: SoundVolume is the effects source's volume (the sound switch sets it to 1 or 0), so
// the forms without a volume fall silent through it; the forms with a volume play at
// SoundVolume x volume and play nothing at all while the sound switch is off. Music started while
// the music switch is off runs at volume 0, so switching music on later is heard at once.
//
// It answers the game manager's requests: onPlayBattleMusic plays soundBattle at
// musicsGameVolume, onPauseMusic mutes the music.
#include <vector>

#include "engine/Component.h"
#include "engine/Signal.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace game {

class SoundManager : public engine::Component {
public:
    static inline engine::Ref<SoundManager> Instance;

    float musicsGameVolume = 0.5f;
    engine::AudioClipPtr soundClick, coinCollect, soundMenuAndFortress, soundBattle, soundPause, soundAddArcher,
        soundUpgradeArcher, soundPurchased, soundUpgrade, soundNotEnoughCoin, soundVictoryPanel, soundStar1,
        soundStar2, soundStar3, soundFailPanel, soundTimeUp, soundTimeDown;
    /// The effects a battle plays (arrows, hits, deaths): made ready when the battle's music
    /// starts, where a device would have them synthesised at their first play in the middle of
    /// a battle frame (headless, nothing is synthesised).
    std::vector<engine::AudioClipPtr> battleEffects;

    /// The music and effects sources' volumes (0 while no instance exists).
    static float MusicVolume();
    static void SetMusicVolume(float value);
    static float SoundVolume();
    static void SetSoundVolume(float value);

    static void PlaySfx(const engine::AudioClipPtr& clip);
    static void PlaySfx(const engine::AudioClipPtr& clip, float volume);
    /// One clip of the list, picked uniformly; nothing for an empty list.
    static void PlaySfx(const std::vector<engine::AudioClipPtr>& clips);
    static void PlaySfx(const std::vector<engine::AudioClipPtr>& clips, float volume);
    static void PlayMusic(const engine::AudioClipPtr& clip);
    static void PlayMusic(const engine::AudioClipPtr& clip, float volume);
    static void Click();

    void PauseMusic(bool isPause);
    void ClickBut();
    void PlaySound(const engine::AudioClipPtr& clip, engine::AudioSource* source);
    void PlaySound(const engine::AudioClipPtr& clip, engine::AudioSource* source, float volume);

    engine::AudioSource* musicSource() const { return _music.get(); }
    engine::AudioSource* effectsSource() const { return _effects.get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static const engine::AudioClipPtr* Pick(const std::vector<engine::AudioClipPtr>& clips);
    void PrepareBattleEffects() const;

    engine::Ref<engine::AudioSource> _music;
    engine::Ref<engine::AudioSource> _effects;
    engine::Connection _battleMusic;
    engine::Connection _pauseMusic;
};

}  // namespace game
