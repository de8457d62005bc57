#!/usr/bin/env python3
"""The layer check catches planted includes and lets the allowed ones pass."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_layers  # noqa: E402


class LayerCheck(unittest.TestCase):
    def tree(self, files):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        root = pathlib.Path(folder.name)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        return root

    def test_planted_includes_are_each_named(self):
        cases = [
            ("game/core/A.h", '#include "game/flow/MenuManager.h"\n', "points up"),
            ("game/economy/A.cpp", '#include "game/tutorial/EasyHandler.h"\n', "points sideways"),
            ("game/combat/enemies/A.cpp", '#include "game/levels/GameLevelSO.h"\n', "points up"),
            ("game/core/A.h", '#include "content/units/EnemyKinds.h"\n', "a higher layer"),
            ("platform/src/A.cpp", '#include "game/core/SaveData.h"\n', "a higher layer"),
            ("content/A.cpp", '#include "engine/src/Private.h"\n', "private folder"),
            ("game/flow/A.cpp", '#include "engine/Nowhere.h"\n', "not a public header"),
            ("game/newthing/A.cpp", '#include "game/core/SaveData.h"\n', "no place in the folder order"),
        ]
        for name, text, why in cases:
            with self.subTest(name=name, include=text.strip()):
                faults = check_layers.check(self.tree({name: text}))
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(name + ":1:", faults[0])
                self.assertIn(why, faults[0])

    def test_includes_down_the_order_pass(self):
        root = self.tree({
            "engine/include/engine/Object.h": "",
            "game/flow/A.cpp": '#include "game/levels/X.h"\n#include "game/core/events/Y.h"\n'
                               '#include "engine/Object.h"\n#include <vector>\n',
            "game/combat/archers/A.cpp": '#include "game/combat/enemies/Enemy.h"\n#include "game/economy/Z.h"\n',
            "game/services/A.cpp": '#include "game/core/GameServices.h"\n',
            "app/A.cpp": '#include "content/B.h"\n#include "app/Cli.h"\n',
        })
        self.assertEqual(check_layers.check(root), [])

    def test_the_repository_is_in_order(self):
        root = pathlib.Path(__file__).resolve().parents[2]
        self.assertEqual(check_layers.check(root), [])


if __name__ == "__main__":
    unittest.main()
