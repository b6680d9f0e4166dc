#!/usr/bin/env python3
"""The naming pass of tools/check_style on one small file: clang-tidy with the tree's .clang-tidy
must fail on each name the rules forbid and on no other. Exits 77 (skipped) without clang-tidy."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".clang-tidy")

# name, declaration, whether the naming pass must refuse it
CASES = [
    ("calls", "int Calls() { static int calls = 0; return ++calls; }", True),
    ("sCalls", "int CallsKept() { static int sCalls = 0; return ++sCalls; }", False),
    ("depth", "int Depth() { thread_local int depth = 0; return ++depth; }", True),
    ("frames", "static int frames = 0;", True),
    ("sFrames", "static int sFrames = 0;", False),
    ("gLast", "namespace { int gLast = 0; }", True),
    ("sLast", "namespace { int sLast = 0; }", False),
    ("spare", "struct Pool { static inline int spare = 0; };", True),
    ("sSpare", "struct PoolKept { static inline int sSpare = 0; };", False),
    # A static event keeps the game's event name.
    ("Crashed", "struct Kite { static inline int Crashed = 0; };", False),
    ("XPGained", "struct Bar { static inline int XPGained = 0; };", False),
    # The pointer is the static, and it can be pointed elsewhere.
    ("text", 'const char* Text() { static const char* text = "a"; return text; }', True),
    # Constants keep their own rules.
    ("limit", "int Limit() { static const int limit = 3; return limit; }", False),
    ("count", "struct Counts { static const int count = 2; };", False),
    ("cSize", "constexpr int cSize = 4;", False),
    ("frame_size", "const int frame_size = 4;", True),
]


class NamingRulesTest(unittest.TestCase):
    def test_statics_and_constants(self):
        with tempfile.TemporaryDirectory() as root:
            shutil.copy(CONFIG, os.path.join(root, ".clang-tidy"))
            source = os.path.join(root, "names.cpp")
            with open(source, "w") as f:
                f.write("\n".join(declaration for _, declaration, _ in CASES) + "\n")
            result = subprocess.run(
                [CLANG_TIDY, "--quiet", source, "--", "-std=c++20"], capture_output=True, text=True
            )
        output = result.stdout + result.stderr
        refused = set(re.findall(r"error: invalid case style for [\w ]+ '(\w+)'", output))
        for name, declaration, bad in CASES:
            with self.subTest(declaration):
                self.assertEqual(name in refused, bad, output)
        self.assertNotEqual(result.returncode, 0, output)


if __name__ == "__main__":
    CLANG_TIDY = shutil.which("clang-tidy")
    if CLANG_TIDY is None:
        print("naming rules: no clang-tidy on the path")
        sys.exit(77)
    unittest.main()
