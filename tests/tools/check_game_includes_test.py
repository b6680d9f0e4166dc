#!/usr/bin/env python3
"""The game include check on small trees: each case is a module table and a few files, and the
faults the check must print (none for a clean tree)."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check_game_includes.py")

HEADER = "| module | folder | may use |\n|---|---|---|\n"
BASE_ROWS = [
    "| game | `game/<Subsystem>` | engine only |",
    "| records | `game/Types` | engine only |",
    "| toolkit | `game/Kit` | engine; `game/Types` (records) |",
    "| flow | `game/Flow` | engine; `game/Kit`, `game/Types` |",
    "| kite | `game/Flow/Kite` | engine; `game/Types` |",
]
BASE_FILES = {
    "game/Types/Record.h": '#include "engine/core/Log.h"\n',
    "game/Kit/Pager.h": '#include "game/Types/Record.h"\n',
    # A folder without a row of its own belongs to the row above it.
    "game/Flow/Screens/Menu.cpp": '#include "game/Flow/Manager.h"\n#include "game/Kit/Pager.h"\n',
    "game/Flow/Manager.h": '#pragma once\n#include <vector>\n#include "game/Types/Record.h"\n',
    "game/Flow/Kite/Kite.h": '#include "game/Types/Record.h"\n// #include "game/Flow/Manager.h" in a comment\n',
}

CASES = [
    # name, table rows, files added or replaced, faults expected (each a substring of one line)
    ("clean tree", BASE_ROWS, {}, []),
    (
        "the leaf includes the game",
        BASE_ROWS,
        {"game/Types/Record.h": '#include "engine/core/Log.h"\n#include "game/Kit/Pager.h"\n'},
        ['game/Types/Record.h:2: include "game/Kit/Pager.h": `game/Types` may not use `game/Kit`'],
    ),
    (
        "a subfolder with a row is a module of its own",
        BASE_ROWS,
        {"game/Flow/Kite/Kite.h": '#include "game/Types/Record.h"\n#include "game/Flow/Manager.h"\n'},
        ['game/Flow/Kite/Kite.h:2: include "game/Flow/Manager.h": `game/Flow/Kite` may not use `game/Flow`'],
    ),
    (
        "an include not from the repository root",
        BASE_ROWS,
        {"game/Kit/Pager.h": '#include "game/Types/Record.h"\n#include "../Flow/Manager.h"\n'},
        ['game/Kit/Pager.h:2: include "../Flow/Manager.h": game files include by path from the repository root'],
    ),
    (
        "a folder the table does not know",
        BASE_ROWS,
        {"game/Loose/Thing.h": "#pragma once\n", "game/Kit/Pager.cpp": '#include "game/Loose/Thing.h"\n'},
        [
            "game/Loose/Thing.h: its folder has no row",
            'game/Kit/Pager.cpp:1: include "game/Loose/Thing.h": its folder has no row',
        ],
    ),
    (
        "a row allows more than the files use",
        BASE_ROWS[:4] + ["| kite | `game/Flow/Kite` | engine; `game/Types`, `game/Kit` |"],
        {},
        ["row `game/Flow/Kite` allows `game/Kit`, which none of its files include"],
    ),
    (
        "a row names a folder without a row",
        BASE_ROWS[:2] + ["| toolkit | `game/Kit` | engine; `game/Types`, `game/Audio` |"] + BASE_ROWS[3:],
        {},
        ["row `game/Kit` names `game/Audio`, which has no row"],
    ),
]


def run_check(rows, files):
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "docs"))
        with open(os.path.join(root, "docs", "modules.md"), "w") as f:
            f.write(HEADER + "\n".join(rows) + "\n")
        for rel, text in {**BASE_FILES, **files}.items():
            os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w") as f:
                f.write(text)
        result = subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True, text=True)
        return result.returncode, result.stdout.splitlines()


class CheckGameIncludesTest(unittest.TestCase):
    def test_cases(self):
        for name, rows, files, expected in CASES:
            with self.subTest(name):
                code, lines = run_check(rows, files)
                self.assertEqual(code, 1 if expected else 0, lines)
                faults = [line for line in lines if "fault(s)" not in line]
                self.assertEqual(len(faults), len(expected), lines)
                for want in expected:
                    self.assertTrue(any(want in line for line in faults), f"{want!r} not in {lines}")

    def test_missing_table_fails(self):
        with tempfile.TemporaryDirectory() as root:
            result = subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True, text=True)
        self.assertEqual(result.returncode, 1)
        self.assertIn("docs/modules.md: missing", result.stdout)


if __name__ == "__main__":
    unittest.main()
