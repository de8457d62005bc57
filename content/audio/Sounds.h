#pragma once
// The game's sounds, each synthesised when first played: short effects (a soft click, a bright
// coin chime, a twang for arrows, thuds for hits, a low crunch for deaths, rising tones for
// upgrades and stars) and two looping tunes, a calm one for the village and a driving one for
// battle. Field names follow the sound manager's clip names.
#include "engine/audio/AudioClip.h"

namespace content::audio {

using engine::AudioClipPtr;

struct Sounds {
    AudioClipPtr soundClick, coinCollect, soundMenuAndFortress, soundBattle, soundPause, soundAddArcher,
        soundUpgradeArcher, soundPurchased, soundUpgrade, soundNotEnoughCoin, soundVictoryPanel, soundStar1,
        soundStar2, soundStar3, soundFailPanel, soundTimeUp, soundTimeDown;
    AudioClipPtr arrowShot, hit, hitArmour, death, bigDeath, fortressHit, explosion;
};

/// The library of clips (each synthesised when first played or its length asked).
const Sounds& Library();

}  // namespace content::audio
