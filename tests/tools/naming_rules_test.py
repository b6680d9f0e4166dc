#!/usr/bin/env python3
"""The naming pass of tools/check_style (tools/check_naming.py) on one small file in a folder of its
own, beyond the tree's .clang-tidy as the staged sources of a build folder outside the tree are: it
must fail on each name the rules forbid and on no other. Exits 77 (skipped) without clang-tidy."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CHECK = os.path.join(ROOT, "tools", "check_naming.py")

# The engine's events, as far as their names need.
EVENTS = (
    "namespace eng { template <class... A> class Event {}; template <class... A> class StaticEvent : public Event<A...> {}; }"
    " struct Events { static inline eng::StaticEvent<> Landed; static inline eng::Event<> Moved; };"
)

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
    # A static event keeps the game's event name, written out or through an alias; no other class
    # static does, nor a plain event, which the process reset would miss.
    ("Crashed", "struct Kite { static inline eng::StaticEvent<> Crashed; };", False),
    ("XPGained", "using XPEvent = eng::StaticEvent<int>;\nstruct Bar { static inline XPEvent XPGained; };", False),
    ("Landed", "struct Board { static inline eng::StaticEvent<int,\n                               float> Landed; };", False),
    ("Jumped", "struct Rider { static inline int Jumped = 0; };", True),
    ("Moved", "struct Wing { static inline eng::Event<> Moved; };", True),
    # A class may name a static event declared elsewhere, as a reference typed as one.
    ("Touched", "struct Fin { static inline eng::StaticEvent<>& Touched = Events::Landed; };", False),
    ("Turned", "struct Keel { static inline eng::Event<>& Turned = Events::Landed; };", True),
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
            source = os.path.join(root, "names.cpp")
            with open(source, "w") as f:
                f.write(EVENTS + "\n" + "\n".join(declaration for _, declaration, _ in CASES) + "\n")
            result = subprocess.run(
                [sys.executable, CHECK, "--clang-tidy", CLANG_TIDY, source, "--", "-std=c++20"],
                capture_output=True,
                text=True,
            )
        output = result.stdout + result.stderr
        refused = set(re.findall(r"error: invalid case style for [\w ]+ '(\w+)'", output))
        for name, declaration, bad in CASES:
            with self.subTest(declaration):
                self.assertEqual(name in refused, bad, output)
        self.assertEqual(result.returncode, 1, output)
        others = [line for line in output.splitlines() if "error:" in line and "invalid case style" not in line]
        self.assertEqual(others, [], output)

if __name__ == "__main__":
    CLANG_TIDY = shutil.which("clang-tidy")
    if CLANG_TIDY is None:
        print("naming rules: no clang-tidy on the path")
        sys.exit(77)
    unittest.main()
