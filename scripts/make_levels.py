#!/usr/bin/env python3
"""Writes the default level file, assets/Resources/LevelData.json.

The campaign's shape:
  - levels 1-5 teach (TEACHING): 3 to 10 weak goblins, archer-bandits and wolves; they come
    close together, so that a few reach the wall and the player sees it take hits; level 5
    ends with the first boss;
  - a new enemy kind joins every few levels (see FIRST_LEVEL) until all ten are in;
  - the levels come in runs of five that end with a boss level; within a run each level presses a
    little harder than the one before (RUN_RISE), and the next run starts with a breather;
  - every fifth level ends with a boss wave, a swarm of bosses (BOSS_SHARE) that makes it the
    hardest of its run (the boss multiplier then holds for the rest of the level, so the boss
    wave is always the last one);
  - from level 12 fliers come in waves of their own (AIR): the knights cannot reach them, so
    once the knights are strong they are what presses the fortress;
  - on the last levels (CHIP) the walking waves are led by a few archer-bandits, whose arrows
    chip the wall while the wave behind them draws the archers' fire;
  - the number of enemies grows from about 18 at level 6 to about 60, their strength level with
    the level number.

The difficulty is set by the knobs below (DIFFICULTY KNOBS); tune them with
`fortline sim --campaign 1-50 --bot greedy --days-per-level 1 --json` (seeds 1 to 3) and keep
the curve fair (the player's strength comes from the economy: coins per kill, chests and the
tavern against the upgrade prices, which the shipped remote values in assets/RemoteConfig.json
set; see the README's "Balance"): levels 1-5 won at once with the fortress touched, later levels costing health,
the boss level the hardest of its five, no level needing more than three tries, the last ones
won with one or two stars. tests/app/sim/CampaignShapeTest.cpp checks levels 1-10.

The kinds are those of content/units/EnemyKinds.h. Output is deterministic: run it again
after a change and commit both the script and the file.

    python3 scripts/make_levels.py [--levels 50] [--out assets/Resources/LevelData.json]
"""
import argparse
import json
import os
import random

SEED = 20240611  # of the random choices: kinds, wave sizes, waits

# The enemy kinds by EnemyID.
GOBLIN, ARCHER, WOLF, BOAR, STONE_GOLEM, CRYSTAL_GOLEM, BAT, HARPY, SLIME, IMP = range(10)

# ---- DIFFICULTY KNOBS ------------------------------------------------------------------------
# From level 6 to the last level each of these moves from its first value to its last one, along
# a curve: below 1, RAMP moves them fast in the first levels and slowly in the last ones.
RAMP = 1.15
ENEMIES = (18, 60)      # enemies of a level, fliers and bosses included
STRENGTH = (4, 40)      # strength level of its enemies (the enemy tables' level, 1 to 100)
PACE = (0.3, 0.3)       # seconds between two enemies of a wave (the spawner adds 0.1 s)
WAVE_GAP = (2.0, 1.0)   # seconds between two waves (plus up to 2 s at random)
# Fliers are what gets past the knights: from level 12 (bats) each level sends this many of
# them (before RUN_RISE), in waves of their own, this many seconds apart.
AIR = (1, 22)
AIR_PACE = (0.7, 0.5)
AIR_WAVE = 10
MIN_WALKERS = 0.3       # the walkers' least share of ENEMIES, however many fly
# Levels whose fliers are this many times AIR (the walkers make room, down to MIN_WALKERS): by the
# last levels the knights hold every walker, and only the fliers and the archer-bandits' arrows
# can reach the wall (a late flier's blow takes some 5 to 12 per cent of it); in the greedy bot's
# battles of levels 46-49 the archers downed every flier first, and all the damage was bandits'
# arrows (see CHIP). Small steps: twice the fliers turned level 47 from untouched to lost.
AIR_TRIM = {
    41: 1.2, 42: 0.85, 44: 0.85, 45: 0.85, 46: 0.86, 47: 1.56, 48: 1.86, 50: 1.61
}
# The fliers' strength level. The archers grow with the campaign (their prices in the shipped
# remote values spread the upgrades over all fifty levels), so the fliers start weak too.
AIR_STRENGTH = (1, 34)
# Within a run of five (the fifth is the boss level): how much harder each level is than the
# run's base, applied to the number of fliers and to the pace of every wave, and strength levels
# added. The number of enemies itself only grows.
RUN_RISE = (0.85, 0.92, 1.0, 1.08, 1.0)
RUN_STRENGTH = (0, 1, 2, 3, 2)
# Boss levels end with a boss wave: the boss multiplier holds for the rest of a level, so it
# always comes last. At least BOSS_COUNT bosses (by level: the last entry at or below the level
# holds), or BOSS_SHARE of the level's enemies if that is more, at the strength level
# BOSS_STRENGTH (tripled by the boss multiplier), BOSS_PACE seconds apart. The swarm makes a boss
# level the hardest of its run.
BOSS_COUNT = {5: 1, 30: 2, 40: 3}
BOSS_SHARE = (0.08, 0.1)
BOSS_STRENGTH = (1, 26)
BOSS_PACE = 0.3
BOSS_WEIGHT = {HARPY: 3}  # a harpy boss counts as this many bosses of another kind
# Boss levels whose swarm is this many times the bosses above, at this strength trim in place of
# the level's: a few strong bosses (a late boss bat's blow takes a third to half of the wall)
# either fall to the archers or break the wall, so the level was lost twice and then won
# untouched; more, weaker ones cost health every time.
BOSS_SWARM = {
    30: (1.6, 11), 35: (1.6, -7), 45: (1.99, -25), 50: (2.45, -49)
}
# Late levels whose battles otherwise ended untouched or lost, with a little luck deciding which:
# by then the knights hold every walker and the archers shoot down every flier, and the wall's
# damage came (in the battles logged, 46 to 49) only from the archer-bandits' own wave, when
# one of them got to stand and shoot for a while (each arrow a tenth of the wall, so four to ten
# of them or none). Here each walking wave but the bandits' own is led by this many more
# archer-bandits, this many strength levels below the level's (their arrows a smaller share of the
# wall). They stop where the wall comes into their reach and shoot it once the wave behind them has
# caught up, since the archers shoot the enemy nearest to the wall; so some arrows land in most
# battles and the level is seldom won untouched. They come out of the walkers' share of ENEMIES
# (fewer walkers behind them: a level given bandits is tuned again).
CHIP = {46: (4, 25), 47: (4, 20)}
# Strength levels added to the archer-bandits' own wave of a level (not to the CHIP leaders), on
# top of LEVEL_TRIM: where the bandits' volleys, not the rest of the level, decided the battle.
BANDIT_TRIM = {47: -8}
# The first five levels, wave by wave: (kind, enemies, strength level, seconds between two).
# All come close together, so that a few reach the wall and the player sees it take hits (the
# first level's too: its goblins alone fall to the zones before they touch the wall, the
# archer-bandits shoot it from afar).
TEACHING = [
    [("goblin", 3, 1, 0.0), ("archer", 4, 1, 0.0)],
    [("archer", 3, 2, 0.0), ("wolf", 4, 2, 0.0)],
    [("archer", 8, 3, 0.2)],
    [("archer", 5, 4, 0.3), ("wolf", 3, 4, 0.3), ("goblin", 1, 4, 0.3)],
    [("archer", 7, 3, 0.3), ("goblin", 2, 3, 0.3), ("archer", 1, 3, 0.5)],
]
# Strength levels added to (or taken from) every wave of a level, from the difficulty report:
# the random choices of kinds and sizes leave some levels far harder or easier than their
# neighbours, and this evens them out without changing their enemies. Levels 6 on. Found run by
# run of five, from the first: the run's trims (and its boss swarm) tried on seeds 1 to 3 until
# every level of it is won within three tries and its boss level is the hardest, then the next
# run. A level's trim changes the coins and the luck of every battle after it (the battles draw
# from one generator), so a change to an early level asks for the later runs to be searched
# again. Large trims mark levels whose kinds press much harder (level 15's harpy boss) or no
# longer press at all (by 46-48 nothing that walks reaches the wall). From about level 45 the
# greedy bot owns a hero (it saves its gems for the keys of the next certain hero draw) and calls
# it when a battle goes badly or a boss level's wall is hit, so levels 45-50 are tuned with it;
# they were searched on seeds 1 to 5, since a late battle's outcome swings with the chests'
# coins, which differ from seed to seed by up to ten archer levels. Levels 46-50 were searched
# again on seeds 1 to 6 and weighed on seeds 1 to 12: one step of one trim there deals the luck of
# every later battle anew, so a change that mends one seed breaks another about as often; judge a
# change by many seeds (`fortline sweep`), not by one.
LEVEL_TRIM = {
    6: -2, 7: -5, 8: 7, 9: -4, 10: -1, 11: 22, 12: 19, 13: -10, 14: -3, 15: -43, 16: 14, 17: 19,
    18: -3, 19: 5, 20: 1, 22: 3, 23: -6, 24: -3, 25: 6, 26: 7, 27: 16, 28: 22, 29: 32, 30: 12,
    31: 23, 32: 23, 33: 21, 34: 7, 35: -1, 36: 14, 37: -27, 38: 6, 39: -12, 40: 7, 41: -11, 42: -42,
    43: -17, 44: 2, 45: 20, 46: 22, 47: 29, 48: 45, 49: 18, 50: 11
}
# ----------------------------------------------------------------------------------------------

KIND_NAMES = {"goblin": GOBLIN, "archer": ARCHER, "wolf": WOLF}

# Level at which each kind first appears.
FIRST_LEVEL = {
    GOBLIN: 1, ARCHER: 1, WOLF: 2, BOAR: 7, SLIME: 9, BAT: 12,
    STONE_GOLEM: 15, HARPY: 18, IMP: 22, CRYSTAL_GOLEM: 26,
}
FLIERS = (BAT, HARPY)  # the knights walk under them
# A wave of these kinds gets this share of what another wave of the level gets (the level's total
# stays): slimes, harpies, crystal golems and the archer-bandits (who shoot the wall from afar)
# press far harder than their numbers say, and a big wave of them made a level a wall between
# easy ones.
WAVE_SIZE = {SLIME: 0.6, HARPY: 0.7, ARCHER: 0.75, CRYSTAL_GOLEM: 0.7}
# Tough kinds come slower and a little below the level's strength.
TOUGH = {BOAR: 1, STONE_GOLEM: 3, CRYSTAL_GOLEM: 2, HARPY: 1}
# The boss of each boss level, by level (the teaching level 5 has its own); later boss levels
# cycle through LATE_BOSSES.
BOSSES = {10: BAT, 15: HARPY, 20: BAT, 25: HARPY, 30: HARPY}
LATE_BOSSES = [BAT]
# The enemy tables have this many levels; a wave may not ask for more.
MAX_STRENGTH = 100


def progress(level, last):
    """0 at level 6, 1 at the last level, rising fast at first when RAMP is below 1."""
    return min(1.0, max(0.0, (level - 6) / max(1, last - 6))) ** RAMP


def between(knob, t):
    first, end = knob
    return first + (end - first) * t


def run_place(level):
    """0 to 4: the level's place in its run of five; 4 is the boss level."""
    return (level - 1) % 5


def total_enemies(level, last):
    return round(between(ENEMIES, progress(level, last)))


def enemy_level(level, last):
    """The strength level of an ordinary enemy of the level."""
    base = between(STRENGTH, progress(level, last))
    return min(MAX_STRENGTH, max(1, round(base) + RUN_STRENGTH[run_place(level)]))


def pace(level, last):
    return between(PACE, progress(level, last))


def boss_count(level):
    return max(count for first, count in BOSS_COUNT.items() if first <= level)


def teaching_level(level):
    """The hand-made first levels; the last wave of level 5 is its boss."""
    waves = TEACHING[level - 1]
    return {"StartWait": 3.0, "Waves": [{
        "Wait": 0,
        "EnemyID": KIND_NAMES[kind],
        "NumberSpawn": count,
        "LevelEnemy": strength,
        "Rate": rate,
        "IsBoss": 1 if level % 5 == 0 and i == len(waves) - 1 else 0,
    } for i, (kind, count, strength, rate) in enumerate(waves)]}


def kinds_open(level):
    """The kinds in play at the level, by EnemyID."""
    return sorted(k for k, first in FIRST_LEVEL.items() if first <= level)


def wave_count(total):
    return min(6, 2 + total // 12)


def split(total, kinds, rng):
    """Splits total into one positive size per wave of `kinds`; the sizes grow towards the end of
    the level, and a wave of a kind in WAVE_SIZE gets that much less of it than the others."""
    parts = len(kinds)
    weights = [(1 + i * 0.35 + rng.random() * 0.3) * WAVE_SIZE.get(kind, 1) for i, kind in enumerate(kinds)]
    sizes = [max(1, int(total * w / sum(weights))) for w in weights]
    i = parts - 1
    while sum(sizes) < total:
        sizes[i] += 1
        i = (i - 1) % parts
    while sum(sizes) > total:
        j = max(range(parts), key=lambda k: sizes[k])
        sizes[j] -= 1
    return sizes


def pick_kinds(level, parts, kinds, rng):
    """The kind of each of `parts` waves, from `kinds`; the newest open kind is the star of the
    level it joins and the two after it."""
    if parts == 0:
        return []
    # Each kind once before any comes again: two waves of one dangerous kind (archer-bandits
    # shooting from afar, harpies) made single levels much harder than their neighbours.
    picked = []
    while len(picked) < parts:
        picked += rng.sample(kinds, min(len(kinds), parts - len(picked)))
    newest = max(kinds, key=lambda k: FIRST_LEVEL[k])
    if level - FIRST_LEVEL[newest] <= 2:
        picked[min(1, parts - 1)] = newest
    return picked


def interleave(walking, flying):
    """The flying waves spread among the walking ones, the last flying wave last."""
    waves = list(walking)
    for i, wave in enumerate(flying):
        waves.insert(round(len(walking) * (i + 1) / len(flying)) + i, wave)
    return waves


def make_level(level, last, rng):
    if level <= len(TEACHING):
        return teaching_level(level)
    t = progress(level, last)
    rise = RUN_RISE[run_place(level)]
    is_boss_level = level % 5 == 0
    open_kinds = kinds_open(level)
    fliers = [k for k in open_kinds if k in FLIERS]
    walkers = [k for k in open_kinds if k not in FLIERS]
    total = total_enemies(level, last)
    boss = BOSSES.get(level, LATE_BOSSES[(level // 5) % len(LATE_BOSSES)])
    swarm = round(total * between(BOSS_SHARE, t) / BOSS_WEIGHT.get(boss, 1))
    swarm_factor, boss_trim = BOSS_SWARM.get(level, (1, None))
    bosses = round(max(boss_count(level), swarm) * swarm_factor) if is_boss_level else 0
    air = round(between(AIR, t) * rise * AIR_TRIM.get(level, 1)) if fliers else 0
    air = min(air, total - bosses - round(total * MIN_WALKERS))
    ground = total - bosses - air
    trim = LEVEL_TRIM.get(level, 0)
    strength = enemy_level(level, last) + trim

    def wave(kind, size, seconds_between, strength):
        tough = TOUGH.get(kind, 0)
        return {
            "Wait": round(between(WAVE_GAP, t) + rng.random() * 2, 1),
            "EnemyID": kind,
            "NumberSpawn": size,
            "LevelEnemy": min(MAX_STRENGTH, max(1, strength - tough)),
            "Rate": round(seconds_between / rise * (0.9 + rng.random() * 0.2) + tough * 0.5, 1),
            "IsBoss": 0,
        }

    parts = wave_count(ground)
    walking_kinds = pick_kinds(level, parts, walkers, rng)
    # The bandits who lead the walking waves (CHIP) come out of the walkers' share, one at a time
    # out of the largest walking wave.
    bandits, weaker = CHIP.get(level, (0, 0))
    led = [kind != ARCHER for kind in walking_kinds]
    sizes = split(ground, walking_kinds, rng)
    for _ in range(bandits * sum(led)):
        sizes[max(range(len(sizes)), key=lambda k: sizes[k])] -= 1
    walking = [wave(kind, size, pace(level, last), strength + (BANDIT_TRIM.get(level, 0) if kind == ARCHER else 0))
               for kind, size in zip(walking_kinds, sizes)]
    # Fliers come in waves of at most AIR_WAVE, the open flying kinds taking turns, so that each
    # level gets its share of each (a harpy wave is much harder than a bat wave).
    air_parts = -(-air // AIR_WAVE)
    air_strength = max(1, round(between(AIR_STRENGTH, t)) + RUN_STRENGTH[run_place(level)] + trim)
    first_flier = rng.randrange(len(fliers)) if fliers else 0
    flying_kinds = [fliers[(first_flier + i) % len(fliers)] for i in range(air_parts)]
    flying = [wave(kind, size, between(AIR_PACE, t), air_strength)
              for kind, size in zip(flying_kinds, split(air, flying_kinds, rng))]
    if bandits:
        walking = [w for leads, own in zip(led, walking)
                   for w in ([wave(ARCHER, bandits, pace(level, last), strength - weaker)] if leads else []) + [own]]
    waves = interleave(walking, flying)
    waves[0]["Wait"] = 0
    if is_boss_level:
        waves.append({
            "Wait": 4.0,
            "EnemyID": boss,
            "NumberSpawn": bosses,
            "LevelEnemy": max(1, round(between(BOSS_STRENGTH, t)) - TOUGH.get(boss, 0) + (trim if boss_trim is None else boss_trim)),
            "Rate": BOSS_PACE,
            "IsBoss": 1,
        })
    return {"StartWait": 2.0, "Waves": waves}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", type=int, default=50)
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "Resources", "LevelData.json"))
    args = parser.parse_args()
    # Each level draws from its own generator, so that turning a knob for some levels leaves the
    # random choices of the others as they were.
    levels = {str(n - 1): make_level(n, args.levels, random.Random(f"{SEED}-{n}")) for n in range(1, args.levels + 1)}
    used = {w["EnemyID"] for lv in levels.values() for w in lv["Waves"]}
    missing = sorted(set(range(10)) - used)
    if missing:
        raise SystemExit(f"kinds never used: {missing}")
    with open(args.out, "w", encoding="utf-8") as out:
        json.dump({"GameLevels": levels}, out, indent=2)
        out.write("\n")


if __name__ == "__main__":
    main()
