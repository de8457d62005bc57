#!/usr/bin/env python3
"""Checks that every project include points down the layers.

Between layers:        engine <- platform <- game <- content <- app
Inside game/:          core <- services <- balance, economy, tutorial
                            <- combat, heroes, boosts <- levels <- flow
A folder may include its own headers and those of the layers below it, never sideways or up,
and never another layer's private folder (engine/src, platform/src). The build's include
roots already make such an include fail to compile; this check names each one and says why.

Usage: check_layers.py [ROOT]   (default: the repository holding this script)
Exit status 0 when every include is in order, 1 otherwise (one line per fault).
"""
import pathlib
import re
import sys

LAYERS = ["engine", "platform", "game", "content", "app"]
# May use: each layer the ones listed (the table of the architecture).
ALLOWED = {
    "engine": set(),
    "platform": {"engine"},
    "game": {"engine", "platform"},
    "content": {"engine", "platform", "game"},
    "app": {"engine", "platform", "game", "content"},
}
GAME_RANK = {
    "core": 0,
    "services": 1,
    "balance": 2, "economy": 2, "tutorial": 2,
    "combat": 3, "heroes": 3, "boosts": 3,
    "levels": 4,
    "flow": 5,
    "devtools": 6,
}
PUBLIC_ROOT = {"engine": "engine/include", "platform": "platform/include"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def game_folder(parts):
    return parts[1] if len(parts) > 2 and parts[0] == "game" else None


def fault(root, source, target):
    """Why `source` (a path relative to root) may not include `target`, or None."""
    src = source.parts
    layer = src[0]
    tgt = pathlib.PurePosixPath(target).parts
    if not tgt or tgt[0] not in LAYERS:
        return None  # a header of the same folder (engine, platform) or a system one
    other = tgt[0]
    if other != layer and other not in ALLOWED[layer]:
        return f"{layer}/ may not include {other}/ (a higher layer)"
    if other in PUBLIC_ROOT:
        if other != layer or "src" in tgt:
            if len(tgt) > 1 and tgt[1] == "src":
                return f"{other}/src is {other}'s private folder"
            if not (root / PUBLIC_ROOT[other] / target).exists():
                return f"{target} is not a public header of {other}/ (they live in {PUBLIC_ROOT[other]}/)"
        return None
    if layer == "game" and other == "game":
        mine, theirs = game_folder(src), game_folder(tgt)
        if mine is None or theirs is None:
            return None
        if mine not in GAME_RANK:
            return f"game/{mine}/ has no place in the folder order (add it to the layer check and game/CMakeLists.txt)"
        if theirs not in GAME_RANK:
            return f"game/{theirs}/ has no place in the folder order"
        if theirs != mine and GAME_RANK[theirs] >= GAME_RANK[mine]:
            way = "sideways" if GAME_RANK[theirs] == GAME_RANK[mine] else "up"
            return f"game/{mine}/ may not include game/{theirs}/ (it points {way}; move what both need down)"
    return None


def check(root):
    faults = []
    for layer in LAYERS:
        base = root / layer
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix not in (".h", ".hpp", ".cpp") or not path.is_file():
                continue
            rel = path.relative_to(root)
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if match:
                    why = fault(root, rel, match.group(1))
                    if why:
                        faults.append(f"{rel}:{number}: #include \"{match.group(1)}\": {why}")
    return faults


def main(argv):
    root = pathlib.Path(argv[1]) if len(argv) > 1 else pathlib.Path(__file__).resolve().parents[2]
    faults = check(root)
    for line in faults:
        print(line)
    if faults:
        print(f"check_layers: {len(faults)} include(s) out of order", file=sys.stderr)
        return 1
    print("check_layers: every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
