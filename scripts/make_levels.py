#!/usr/bin/env python3
"""Writes the default level file, assets/Resources/LevelData.json.

The campaign's shape:
  - levels 1-5 teach: 3 to 10 weak goblins and wolves, archer-bandits from level 3;
  - a new enemy kind joins every few levels (see FIRST_LEVEL) until all ten are in;
  - every fifth level ends with a boss wave (the boss multiplier then holds for the rest of the
    level, so the boss wave is always the last one);
  - the number of enemies grows from 3 to about 60, their strength level with the level number.

The kinds are those of content/units/EnemyKinds.h. Output is deterministic: run it again
after a change and commit both the script and the file.

    python3 scripts/make_levels.py [--levels 50] [--out assets/Resources/LevelData.json]
"""
import argparse
import json
import os
import random

GOBLIN, ARCHER, WOLF, BOAR, STONE_GOLEM, CRYSTAL_GOLEM, BAT, HARPY, SLIME, IMP = range(10)

# Level at which each kind first appears.
FIRST_LEVEL = {
    GOBLIN: 1, WOLF: 2, ARCHER: 3, BOAR: 7, SLIME: 9, BAT: 12,
    STONE_GOLEM: 15, HARPY: 18, IMP: 22, CRYSTAL_GOLEM: 26,
}
# Tough kinds come slower and a little below the level's strength.
TOUGH = {BOAR: 1, STONE_GOLEM: 3, CRYSTAL_GOLEM: 2}
# The boss of each boss level, by level; later boss levels cycle through the last ones.
BOSSES = {5: GOBLIN, 10: BOAR, 15: STONE_GOLEM, 20: HARPY, 25: IMP, 30: CRYSTAL_GOLEM}
LATE_BOSSES = [STONE_GOLEM, BOAR, CRYSTAL_GOLEM, HARPY, IMP]


def total_enemies(level):
    """3, 5, 6, 8, 10 for the tutorial levels, then a steady rise to about 60 at level 50."""
    if level <= 5:
        return [3, 5, 6, 8, 10][level - 1]
    return round(10 + (level - 5) * 50 / 45)


def enemy_level(level):
    """The strength level of an ordinary enemy: 1 for the first levels, about 40 at level 50."""
    return max(1, 1 + (level - 3) * 4 // 5)


def kinds_open(level):
    return sorted(k for k, first in FIRST_LEVEL.items() if first <= level)


def wave_count(level, total):
    if level == 1:
        return 1
    if level <= 5:
        return 2
    return min(6, 2 + total // 12)


def split(total, parts, rng):
    """Splits total into `parts` positive sizes that grow towards the end of the level."""
    weights = [1 + i * 0.35 + rng.random() * 0.3 for i in range(parts)]
    sizes = [max(1, int(total * w / sum(weights))) for w in weights]
    i = parts - 1
    while sum(sizes) < total:
        sizes[i] += 1
        i = (i - 1) % parts
    while sum(sizes) > total:
        j = max(range(parts), key=lambda k: sizes[k])
        sizes[j] -= 1
    return sizes


def pick_kind(level, index, open_kinds, rng):
    newest = max(open_kinds, key=lambda k: FIRST_LEVEL[k])
    # The newest kind is the star of the level it joins and the two after it.
    if index == 1 and level - FIRST_LEVEL[newest] <= 2:
        return newest
    if level <= 5:
        return [GOBLIN, WOLF, ARCHER][index % min(3, len(open_kinds))]
    return rng.choice(open_kinds)


def make_level(level, rng):
    is_boss_level = level % 5 == 0
    boss_count = 0 if not is_boss_level else (1 if level < 30 else 2)
    total = total_enemies(level)
    ordinary = total - boss_count
    open_kinds = kinds_open(level)
    waves = []
    parts = wave_count(level, ordinary)
    strength = enemy_level(level)
    for i, size in enumerate(split(ordinary, parts, rng)):
        kind = pick_kind(level, i, open_kinds, rng)
        tough = TOUGH.get(kind, 0)
        rate = max(0.6, 2.6 - level * 0.035 - rng.random() * 0.4) + tough * 0.5
        wait = 0 if i == 0 else round(max(2.0, 6.0 - level * 0.06) + rng.random() * 2, 1)
        waves.append({
            "Wait": wait,
            "EnemyID": kind,
            "NumberSpawn": size,
            "LevelEnemy": max(1, strength - tough + rng.randint(0, 1 if level > 5 else 0)),
            "Rate": round(rate, 1),
            "IsBoss": 0,
        })
    if is_boss_level:
        boss = BOSSES.get(level, LATE_BOSSES[(level // 5) % len(LATE_BOSSES)])
        waves.append({
            "Wait": 4.0,
            "EnemyID": boss,
            "NumberSpawn": boss_count,
            "LevelEnemy": max(1, strength - TOUGH.get(boss, 0)),
            "Rate": 3.0,
            "IsBoss": 1,
        })
    return {"StartWait": 3.0 if level <= 5 else 2.0, "Waves": waves}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", type=int, default=50)
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "Resources", "LevelData.json"))
    args = parser.parse_args()
    rng = random.Random(20240611)
    levels = {str(n - 1): make_level(n, rng) for n in range(1, args.levels + 1)}
    used = {w["EnemyID"] for lv in levels.values() for w in lv["Waves"]}
    missing = sorted(set(range(10)) - used)
    if missing:
        raise SystemExit(f"kinds never used: {missing}")
    with open(args.out, "w", encoding="utf-8") as out:
        json.dump({"GameLevels": levels}, out, indent=2)
        out.write("\n")


if __name__ == "__main__":
    main()
