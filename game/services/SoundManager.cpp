/*
 * Plays the scene's music and effects through two audio sources that Awake creates. The static
 * calls find the current instance and pass the clip with the matching source to PlaySound, which
 * compares that source with _music to choose between replacing the looping track and layering a
 * one-shot. Two game manager signals, connected in Awake and cut in OnDestroy, start the battle
 * music and mute it.
 */
#include "game/services/SoundManager.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/GlobalValue.h"

namespace game {

void SoundManager::Awake() {
    Instance = this;
    auto* music = gameObject().AddComponent<engine::AudioSource>();
    music->SetLoop(true);
    // A starting level only: the PlayMusic call in Start replaces it, unless the chosen clip is
    // null and PlaySound returns early.
    music->SetVolume(0.5f);
    _music = music;
    _effects = gameObject().AddComponent<engine::AudioSource>();
    _battleMusic = GameManager::onPlayBattleMusic.Connect([this] {
        PlayMusic(soundBattle, musicsGameVolume);
        PrepareBattleEffects();
    });
    // The signal only mutes; the music is heard again after a call to PauseMusic(false).
    _pauseMusic = GameManager::onPauseMusic.Connect([this] { PauseMusic(true); });
}

void SoundManager::Start() {
    GameManager* manager = GameManager::Instance.get();
    // The battle may already be running when this object starts, so the state is read here as well
    // as waiting for the signal. Without a game manager the menu music plays.
    const bool playing = manager && manager->State() == GameState::Playing;
    PlayMusic(playing ? soundBattle : soundMenuAndFortress, musicsGameVolume);
}

void SoundManager::PrepareBattleEffects() const {
    for (const engine::AudioClipPtr& clip : battleEffects) engine::AudioSource::Prepare(clip);
}

void SoundManager::OnDestroy() {
    // The connected lambdas hold a bare this, so they must be cut before the object goes, or the
    // next signal would call into a destroyed player.
    _battleMusic.Disconnect();
    _pauseMusic.Disconnect();
    // A newer player may have taken Instance over in its Awake; only the current holder may clear
    // it.
    if (Instance.get() == this) Instance = nullptr;
}

float SoundManager::MusicVolume() {
    SoundManager* self = Instance.get();
    return self && self->_music ? self->_music->volume() : 0.f;
}

void SoundManager::SetMusicVolume(float value) {
    if (SoundManager* self = Instance.get(); self && self->_music) self->_music->SetVolume(value);
}

float SoundManager::SoundVolume() {
    SoundManager* self = Instance.get();
    return self && self->_effects ? self->_effects->volume() : 0.f;
}

void SoundManager::SetSoundVolume(float value) {
    if (SoundManager* self = Instance.get(); self && self->_effects) self->_effects->SetVolume(value);
}

void SoundManager::PlaySound(const engine::AudioClipPtr& clip, engine::AudioSource* source) {
    if (!clip || !source || !Instance) return;
    // Music started this way keeps the source's present volume, unlike the form with a volume,
    // which sets it.
    if (source == _music.get()) {
        source->SetClip(clip);
        source->Play();
        return;
    }
    // The effects source's own volume is SoundVolume: a one-shot at full scale sounds at it.
    source->PlayOneShot(clip, 1.f);
}

void SoundManager::PlaySound(const engine::AudioClipPtr& clip, engine::AudioSource* source, float volume) {
    if (!clip || !source) return;
    if (source == _music.get()) {
        // The track starts even with the switch off. With a volume of 0.5 it runs at 0.5 when
        // music is on and at 0 when it is off.
        source->SetVolume(GlobalValue::HasMusic() ? volume : 0.f);
        source->SetClip(clip);
        source->Play();
        return;
    }
    if (GlobalValue::HasSound()) source->PlayOneShot(clip, volume);
}

// The result points into the caller's list, so it must be used before that list changes. For three
// clips the index has to be 0, 1 or 2, which relies on Range leaving out its upper bound.
const engine::AudioClipPtr* SoundManager::Pick(const std::vector<engine::AudioClipPtr>& clips) {
    if (clips.empty()) return nullptr;
    return &clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}

void SoundManager::PlaySfx(const engine::AudioClipPtr& clip) {
    if (SoundManager* self = Instance.get()) self->PlaySound(clip, self->effectsSource());
}

void SoundManager::PlaySfx(const engine::AudioClipPtr& clip, float volume) {
    if (SoundManager* self = Instance.get()) self->PlaySound(clip, self->effectsSource(), volume);
}

void SoundManager::PlaySfx(const std::vector<engine::AudioClipPtr>& clips) {
    // Tested before Pick, so no random number is drawn when there is no player.
    if (!Instance) return;
    if (const engine::AudioClipPtr* clip = Pick(clips)) PlaySfx(*clip);
}

void SoundManager::PlaySfx(const std::vector<engine::AudioClipPtr>& clips, float volume) {
    if (!Instance) return;
    if (const engine::AudioClipPtr* clip = Pick(clips)) PlaySfx(*clip, volume);
}

void SoundManager::PlayMusic(const engine::AudioClipPtr& clip) {
    if (SoundManager* self = Instance.get()) self->PlaySound(clip, self->musicSource());
}

void SoundManager::PlayMusic(const engine::AudioClipPtr& clip, float volume) {
    if (SoundManager* self = Instance.get()) self->PlaySound(clip, self->musicSource(), volume);
}

void SoundManager::Click() {
    if (SoundManager* self = Instance.get()) PlaySfx(self->soundClick);
}

void SoundManager::ClickBut() { PlaySfx(soundClick); }

void SoundManager::PauseMusic(bool isPause) {
    if (_music) _music->SetMute(isPause);
}

}  // namespace game
