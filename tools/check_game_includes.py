#!/usr/bin/env python3
"""Checks the game's includes against the module table in docs/modules.md.

Every game folder has a row there: `| what | `game/X` | engine; `game/Y` (why), ... |`. A file of
game/X may include its own folder's files and those of the game folders its row names, nothing else
of the game. A row that names a folder no file of its own includes is stale and fails too, so the
table stays the real graph. Each fault is printed as "file:line: ..." with the rule it breaks.

    tools/check_game_includes.py [--root DIR]   (DIR holds game/ and docs/modules.md)
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
CODE = re.compile(r"`([^`]+)`")
TABLE = os.path.join("docs", "modules.md")


def read_table(path):
    """{folder: set of game folders it may use} from the table's rows for single game folders."""
    rows = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if len(cells) != 3:
                continue
            folder = CODE.fullmatch(cells[1])
            if not folder or not folder.group(1).startswith("game/") or "<" in folder.group(1):
                continue
            uses = {c for c in CODE.findall(cells[2]) if c.startswith("game/")}
            rows.setdefault(folder.group(1).rstrip("/"), set()).update(uses)
    return rows


def module_of(path, folders):
    """The longest table folder that holds `path`, or None."""
    best = None
    for folder in folders:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def check(root):
    table_path = os.path.join(root, TABLE)
    if not os.path.isfile(table_path):
        return [f"{TABLE}: missing; the game's includes cannot be checked"]
    rows = read_table(table_path)
    if not rows:
        return [f"{TABLE}: no rows for game folders"]
    faults = []
    for folder, uses in sorted(rows.items()):
        for used in sorted(uses - rows.keys()):
            faults.append(f"{TABLE}: row `{folder}` names `{used}`, which has no row")

    used_edges = set()
    for directory, _, names in sorted(os.walk(os.path.join(root, "game"))):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            rel = os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")
            module = module_of(rel, rows)
            if module is None:
                faults.append(f"{rel}: its folder has no row in {TABLE}")
                continue
            with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = match.group(1)
                    where = f'{rel}:{number}: include "{target}"'
                    if not target.startswith(("game/", "engine/")):
                        faults.append(f"{where}: game files include by path from the repository root")
                        continue
                    if target.startswith("engine/"):
                        continue
                    used = module_of(target, rows)
                    if used is None:
                        faults.append(f"{where}: its folder has no row in {TABLE}")
                    elif used != module:
                        used_edges.add((module, used))
                        if used not in rows[module]:
                            allowed = ", ".join(sorted(rows[module])) or "no other game folder"
                            faults.append(
                                f"{where}: `{module}` may not use `{used}` "
                                f"(its row in {TABLE} allows {allowed})"
                            )

    for folder, uses in sorted(rows.items()):
        for used in sorted(uses & rows.keys()):
            if (folder, used) not in used_edges:
                faults.append(f"{TABLE}: row `{folder}` allows `{used}`, which none of its files include")
    return faults


def main():
    parser = argparse.ArgumentParser(description="Check game includes against docs/modules.md.")
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.dirname(here), help="folder holding game/ and docs/")
    args = parser.parse_args()
    faults = check(args.root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s) against the module table")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
