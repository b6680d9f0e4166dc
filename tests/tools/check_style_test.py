#!/usr/bin/env python3
"""The format pass of tools/check_style on a small tree of its own: the files clang-format would
change are listed each as itself, whatever characters its name holds, and no other file is listed.
Exits 77 (skipped) without clang-format or git."""
import os
import shutil
import subprocess
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

FORMATTED = "int Main() {\n    return 0;\n}\n"
UNFORMATTED = "int   Main( ) {return 0;}\n"

# path in the small tree, whether clang-format would change it
FILES = [
    ("engine/b c.h", True),  # a space: once split into "engine/b" and "c.h"
    ("engine/x*.cpp", True),  # a glob: once expanded to every engine/x... file
    ("engine/xa.cpp", False),  # what that glob also matches
    ("game/[ab].cpp", True),  # a bracket glob, matching nothing but itself here
    ("game/a.cpp", False),
    ('game/say "hi".cpp', True),  # a quote: once listed by git in C quotes, and so never checked
]


class CheckStyleFormatTest(unittest.TestCase):
    def test_unformatted_files_print_as_themselves(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "tools"))
            shutil.copy(os.path.join(ROOT, "tools", "check_style"), os.path.join(root, "tools"))
            shutil.copy(os.path.join(ROOT, ".clang-format"), root)
            for path, unformatted in FILES:
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as f:
                    f.write(UNFORMATTED if unformatted else FORMATTED)
            subprocess.run(["git", "init", "-q", root], check=True)
            subprocess.run(["git", "-C", root, "add", "."], check=True)
            result = subprocess.run(
                ["bash", os.path.join(root, "tools", "check_style"), os.path.join(root, "build")],
                capture_output=True,
                text=True,
                env=dict(os.environ, KS_JOBS="2"),
            )
        self.assertEqual(result.returncode, 1, result.stderr)
        listed = [line[2:] for line in result.stderr.splitlines() if line.startswith("  ")]
        self.assertEqual(sorted(listed), sorted(path for path, unformatted in FILES if unformatted), result.stderr)


if __name__ == "__main__":
    if shutil.which("clang-format") is None or shutil.which("git") is None:
        print("check_style: no clang-format or git on the path")
        raise SystemExit(77)
    unittest.main()
