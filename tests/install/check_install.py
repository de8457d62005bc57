#!/usr/bin/env python3
"""Installs the build into a fresh prefix, moves the prefix, and plays the installed game's part:
the executable finds its data from any working folder, and the desktop files pass the validators
that software centres and packagers run.

    check_install.py BUILD_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile

APP_ID = "org.fortline.Fortline"
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256, 512]


def run(args, **kwargs):
    result = subprocess.run(args, capture_output=True, text=True, **kwargs)
    if result.returncode != 0:
        sys.exit(f"FAILED ({result.returncode}): {' '.join(args)}\n{result.stdout}{result.stderr}")
    return result


def main():
    build = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="fortline-install-") as root:
        first = os.path.join(root, "first")
        run(["cmake", "--install", build, "--prefix", first])
        # Nothing installed may point back at where it was installed or built.
        prefix = os.path.join(root, "moved")
        os.rename(first, prefix)

        share = os.path.join(prefix, "share")
        desktop = os.path.join(share, "applications", APP_ID + ".desktop")
        metainfo = os.path.join(share, "metainfo", APP_ID + ".metainfo.xml")
        icons = [os.path.join(share, "icons", "hicolor", f"{n}x{n}", "apps", APP_ID + ".png") for n in ICON_SIZES]
        for path in [desktop, metainfo, os.path.join(share, "fortline", "settings.json")] + icons:
            if not os.path.isfile(path):
                sys.exit(f"FAILED: not installed: {path}")
        for path in icons:
            with open(path, "rb") as f:
                if f.read(8) != b"\x89PNG\r\n\x1a\n":
                    sys.exit(f"FAILED: not a PNG: {path}")

        for tool in ["desktop-file-validate", "appstreamcli"]:
            if not shutil.which(tool):
                sys.exit(f"FAILED: {tool} is missing (scripts/install-deps.sh installs it)")
        run(["desktop-file-validate", desktop])
        run(["appstreamcli", "validate", "--no-net", metainfo])

        elsewhere = os.path.join(root, "elsewhere")
        home = os.path.join(root, "home")
        os.makedirs(elsewhere)
        os.makedirs(home)
        env = {k: v for k, v in os.environ.items() if not k.startswith(("FORTLINE_", "XDG_"))}
        env.update(HOME=home, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        run([os.path.join(prefix, "bin", "fortline"), "shot", "--scene", "Menu", "--frames", "2", "--out", "x.png"],
            cwd=elsewhere, env=env)
        with open(os.path.join(elsewhere, "x.png"), "rb") as f:
            if f.read(8) != b"\x89PNG\r\n\x1a\n":
                sys.exit("FAILED: the installed game wrote no PNG")
    print("installed, moved and ran")


if __name__ == "__main__":
    main()
