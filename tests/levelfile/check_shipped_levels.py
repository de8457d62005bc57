#!/usr/bin/env python3
"""The shipped level file is exactly what scripts/make_levels.py writes: a hand edit of the file,
or a change of the script without running it, fails here."""
import os
import subprocess
import sys
import tempfile

source = sys.argv[1]
shipped = os.path.join(source, "assets", "Resources", "LevelData.json")
with tempfile.TemporaryDirectory() as folder:
    made = os.path.join(folder, "LevelData.json")
    subprocess.run([sys.executable, os.path.join(source, "scripts", "make_levels.py"), "--out", made], check=True)
    with open(made, "rb") as a, open(shipped, "rb") as b:
        if a.read() != b.read():
            sys.exit(f"{shipped} differs from what scripts/make_levels.py makes: run the script and commit the file")
