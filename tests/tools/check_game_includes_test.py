#!/usr/bin/env python3
"""The game include check on small trees: each case is a module table and a few files, and the
faults the check must print (none for a clean tree); the floor counts it prints on a known tree."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check_game_includes.py")

HEADER = "| floor | folder | holds | may use |\n|---|---|---|---|\n"
# Top first: the flow over the kite over the toolkit over the records.
BASE_ROWS = [
    "| managers | `game/Flow` | flow | `game/Kit`, `game/Types` |",
    "| subsystems | `game/Flow/Kite` | kite | `game/Types` |",
    "| bottom | `game/Kit` | toolkit | `game/Types` (records) |",
    "| bottom | `game/Types` | records | nothing of the game |",
]
BASE_FILES = {
    "game/Types/Record.h": '#include "engine/core/Log.h"\n',
    "game/Kit/Pager.h": '#include "game/Types/Record.h"\n#include <vector>\n',
    # A folder without a row of its own belongs to the row above it.
    "game/Flow/Screens/Menu.cpp": '#include "game/Flow/Manager.h"\n#include "game/Kit/Pager.h"\n',
    "game/Flow/Manager.h": '#pragma once\n#include <vector>\n#include "game/Types/Record.h"\n',
    "game/Flow/Kite/Kite.h": '#include "game/Types/Record.h"\n// #include "game/Flow/Manager.h" in a comment\n',
}
# The kite includes the flow that starts it: an arrow against the floor order, which no row may name.
KITE_UP = {"game/Flow/Kite/Kite.h": '#include "game/Types/Record.h"\n#include "game/Flow/Manager.h"\n'}
# The flow names the kite it starts, and the kite names the flow back after `up:`.
FLOW_USES_KITE_ROW = "| managers | `game/Flow` | flow | `game/Kit`, `game/Types`, `game/Flow/Kite` |"
KITE_UP_ROW = "| subsystems | `game/Flow/Kite` | kite | `game/Types`; up: `game/Flow` (its starter) |"

CASES = [
    # name, table rows, files added or replaced, faults expected (each a substring of one line)
    ("clean tree", BASE_ROWS, {}, []),
    (
        "the leaf includes the game",
        BASE_ROWS,
        {"game/Types/Record.h": '#include "engine/core/Log.h"\n#include "game/Kit/Pager.h"\n'},
        [
            'game/Types/Record.h:2: include "game/Kit/Pager.h": `game/Types` may not use `game/Kit`',
            "a circle of 2 classes crosses folders: game/Kit/Pager -> game/Types/Record",
        ],
    ),
    (
        "a subfolder with a row is a module of its own",
        BASE_ROWS,
        KITE_UP,
        ['game/Flow/Kite/Kite.h:2: include "game/Flow/Manager.h": `game/Flow/Kite` may not use `game/Flow`'],
    ),
    (
        "an include not from the repository root",
        BASE_ROWS,
        {
            "game/Kit/Pager.h": '#include "game/Types/Record.h"\n#include "../Flow/Manager.h"\n'
            '#include "engine/core/../../game/Flow/Manager.h"\n'
        },
        [
            'game/Kit/Pager.h:2: include "../Flow/Manager.h": game files include by path from the repository root',
            'game/Kit/Pager.h:3: include "engine/core/../../game/Flow/Manager.h": game files include by path',
        ],
    ),
    (
        "a directive after a comment, or opened by the digraph",
        BASE_ROWS,
        {
            "game/Kit/Pager.h": '#include "game/Types/Record.h"\n/**/ #include "/src/game/Flow/Manager.h"\n'
            '/* a note over\n   two lines */ #include "game/Flow/Manager.h"\n%:include "../Flow/Manager.h"\n'
            '  %: include <SDL2/SDL.h>\n'
        },
        [
            'game/Kit/Pager.h:2: include "/src/game/Flow/Manager.h": game files include by path',
            'game/Kit/Pager.h:4: include "game/Flow/Manager.h": `game/Kit` may not use `game/Flow`',
            'game/Kit/Pager.h:5: include "../Flow/Manager.h": game files include by path',
            "game/Kit/Pager.h:6: include <SDL2/SDL.h>: a library header",
        ],
    ),
    (
        "a library header",
        BASE_ROWS,
        {"game/Kit/Pager.h": '#include "game/Types/Record.h"\n#include <SDL2/SDL.h>\n#include <sqlite3.h>\n'},
        ["game/Kit/Pager.h:2: include <SDL2/SDL.h>: a library header", "game/Kit/Pager.h:3: include <sqlite3.h>"],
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
        BASE_ROWS[:1] + ["| subsystems | `game/Flow/Kite` | kite | `game/Types`, `game/Kit` |"] + BASE_ROWS[2:],
        {},
        ["row `game/Flow/Kite` allows `game/Kit`, which none of its files include"],
    ),
    (
        "a row names a folder without a row",
        BASE_ROWS[:2] + ["| bottom | `game/Kit` | toolkit | `game/Types`, `game/Audio` |"] + BASE_ROWS[3:],
        {},
        ["row `game/Kit` names `game/Audio`, which has no row"],
    ),
    (
        "a folder above listed after up",
        BASE_ROWS[:1] + [KITE_UP_ROW] + BASE_ROWS[2:],
        KITE_UP,
        ["docs/modules.md: 1 arrows against the floor order, more than 0"],
    ),
    (
        "two folders that include each other",
        [FLOW_USES_KITE_ROW, KITE_UP_ROW] + BASE_ROWS[2:],
        {**KITE_UP, "game/Flow/Start.cpp": '#include "game/Flow/Kite/Kite.h"\n'},
        [
            "docs/modules.md: 1 arrows against the floor order, more than 0",
            "docs/modules.md: 1 folder pairs include each other, more than 0",
        ],
    ),
    (
        "a row names a folder above it without listing it as up",
        BASE_ROWS[:1] + ["| subsystems | `game/Flow/Kite` | kite | `game/Types`, `game/Flow` |"] + BASE_ROWS[2:],
        KITE_UP,
        ["row `game/Flow/Kite` names `game/Flow`, which stands above it"],
    ),
    (
        "a row lists a folder below it as up",
        ["| managers | `game/Flow` | flow | `game/Types`; up: `game/Kit` (pager) |"] + BASE_ROWS[1:],
        {},
        ["row `game/Flow` lists `game/Kit` after `up:`, but it stands below"],
    ),
    (
        "a class declared ahead from a folder beyond the row",
        BASE_ROWS,
        {
            "game/Flow/Manager.h": '#pragma once\n#include "game/Types/Record.h"\nclass Manager {\n};\n',
            "game/Kit/Pager.h": '#include "game/Types/Record.h"\n\nclass Manager;\n',
        },
        ["game/Kit/Pager.h:3: class Manager declared ahead: `game/Kit` may not use `game/Flow`"],
    ),
    (
        "a class declared ahead uses the folder its row names",
        ["| managers | `game/Flow` | flow | `game/Kit`, `game/Types`, `game/Flow/Kite` (the kite it holds) |"]
        + BASE_ROWS[1:],
        {
            "game/Flow/Kite/Kite.h": '#include "game/Types/Record.h"\nclass Kite : public Base {\n};\n',
            "game/Flow/Manager.h": '#pragma once\n#include "game/Types/Record.h"\nclass Kite;\n',
        },
        [],
    ),
    (
        "a source that implements a header of another folder",
        BASE_ROWS,
        {"game/Kit/Record.cpp": '#include "game/Types/Record.h"\n'},
        ['game/Kit/Record.cpp:1: include "game/Types/Record.h": a class\'s sources stand beside its header'],
    ),
    (
        "a circle of classes across folders",
        [FLOW_USES_KITE_ROW, KITE_UP_ROW] + BASE_ROWS[2:],
        {**KITE_UP, "game/Flow/Manager.cpp": '#include "game/Flow/Manager.h"\n#include "game/Flow/Kite/Kite.h"\n'},
        [
            "a circle of 2 classes crosses folders: game/Flow/Kite/Kite -> game/Flow/Manager",
            "1 arrows against the floor order, more than 0",
            "1 folder pairs include each other, more than 0",
        ],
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
                faults = [line for line in lines if "fault(s)" not in line and not line.startswith("plan:")]
                self.assertEqual(len(faults), len(expected), lines)
                for want in expected:
                    self.assertTrue(any(want in line for line in faults), f"{want!r} not in {lines}")

    def test_floor_counts(self):
        # The counts of a tree that breaks the limits, so that none of them reads 0.
        rows = [FLOW_USES_KITE_ROW, KITE_UP_ROW] + BASE_ROWS[2:]
        code, lines = run_check(rows, {**KITE_UP, "game/Flow/Start.cpp": '#include "game/Flow/Kite/Kite.h"\n'})
        self.assertEqual(code, 1, lines)
        for want in [
            "plan: 4 folders in 3 floors",
            "plan:   bottom: game/Kit, game/Types",
            "plan: 1 arrows against the floor order (at most 0), 1 against the best order",
            "plan:   game/Flow/Kite -> game/Flow",
            "plan: 1 folder pairs include each other (at most 0)",
            "plan: 2 of 4 folders in the largest include cycle",
            "plan: 0 classes in the largest circle across folders",
        ]:
            self.assertTrue(any(line.startswith(want) for line in lines), f"{want!r} not in {lines}")

    def test_missing_table_fails(self):
        with tempfile.TemporaryDirectory() as root:
            result = subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True, text=True)
        self.assertEqual(result.returncode, 1)
        self.assertIn("docs/modules.md: missing", result.stdout)


if __name__ == "__main__":
    unittest.main()
