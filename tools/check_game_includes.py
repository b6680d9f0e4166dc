#!/usr/bin/env python3
"""Checks the game's includes against the game's table in docs/modules.md and prints its floor plan.

The game's table has one row per folder, top floor first: `| floor | `game/X` | holds | may use |`.
A file of game/X may include its own folder's files and those of the game folders its row names,
nothing else of the game, and no library header (SDL, GL, Bullet, SQLite and LZF reach the game
only through engine/). A class declared ahead (`class X;`) whose header stands in another folder is
a use of that folder too, and a class's sources stand beside its header. The folders a row names stand below it: an arrow back
up is an event declared in game/Types. A folder listed after `up:` counts as an arrow against the
floor order, and the limits allow none, nor a pair of folders including each other. A row that
names a folder no file of its own includes is stale and fails too, so the table stays the real
graph. A circle of classes (a header with its sources) that crosses folders fails. Each fault is
printed as "file:line: ..." with the rule it breaks; the floor counts follow, each line starting
with "plan:".

    tools/check_game_includes.py [--root DIR]   (DIR holds game/ and docs/modules.md)
"""
import argparse
import os
import re
import sys

# A directive may follow a comment that closes on its line, and may open with the digraph "%:".
DIRECTIVE = r"^(?:.*\*/)?[ \t]*(?:#|%:)[ \t]*include[ \t]*"
INCLUDE = re.compile(DIRECTIVE + r'"([^"]+)"')
SYSTEM_INCLUDE = re.compile(DIRECTIVE + r"<([^>]+)>")
# A class of the game named ahead of its header, and one defined in a header.
AHEAD = re.compile(r"^[ \t]*(?:(?:class|struct)|enum[ \t]+(?:class|struct))[ \t]+(\w+)[ \t]*(?::[ \t]*[\w:]+[ \t]*)?;", re.M)
DEFINED = re.compile(r"^[ \t]*(?:(?:class|struct)|enum[ \t]+(?:class|struct))[ \t]+(\w+)\b[^;{()]*\{", re.M)
# Library headers only the engine may include.
LIBRARY = re.compile(r"^(SDL2?[/_.]|SDL\.h|GL/|GLES|epoxy/|bullet/|Bullet|bt[A-Z]|LinearMath/|sqlite3|lzf|liblzf/)")
CODE = re.compile(r"`([^`]+)`")
UP = re.compile(r"\bup:")
TABLE = os.path.join("docs", "modules.md")
MAX_ARROWS_UP = 0  # rows naming a folder above them (after `up:`)
MAX_MUTUAL_PAIRS = 0  # folder pairs that include each other


class Row:
    def __init__(self, floor, folder, uses, up):
        self.floor, self.folder, self.uses, self.up = floor, folder, uses, up


def read_table(path):
    """The game's rows in table order (top first): floor, folder, folders it may use, those above it."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if len(cells) != 4:
                continue
            folder = CODE.fullmatch(cells[1])
            if not folder or not folder.group(1).startswith("game/") or "<" in folder.group(1):
                continue
            may_use = UP.split(cells[3], maxsplit=1)
            down = {c for c in CODE.findall(may_use[0]) if c.startswith("game/")}
            up = {c for c in CODE.findall(may_use[1]) if c.startswith("game/")} if len(may_use) > 1 else set()
            rows.append(Row(cells[0], folder.group(1).rstrip("/"), down | up, up))
    return rows


def module_of(path, folders):
    """The longest table folder that holds `path`, or None."""
    best = None
    for folder in folders:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def strongly_connected(nodes, edges):
    """Tarjan's components of the graph {node: set of nodes}, iteratively."""
    index, low, on_stack, stack, result = {}, {}, set(), [], []
    for root in nodes:
        if root in index:
            continue
        work = [(root, iter(sorted(edges.get(root, ()))))]
        index[root] = low[root] = len(index)
        stack.append(root)
        on_stack.add(root)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = len(index)
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                result.append(sorted(component))
    return result


def fewest_arrows_up(component, edges):
    """The fewest arrows against any order of the folders of one include cycle (subset dynamic
    programming: 2^n states, fine for the game's 18 folders)."""
    n = len(component)
    bit = {f: i for i, f in enumerate(component)}
    included_by = [0] * n
    for a in component:
        for b in edges.get(a, ()):
            if b in bit:
                included_by[bit[b]] |= 1 << bit[a]
    best = [0] + [None] * ((1 << n) - 1)
    for placed in range(1 << n):
        cost = best[placed]
        if cost is None:
            continue
        for v in range(n):
            if placed >> v & 1:
                continue
            # v goes above everything placed: each placed folder that includes v points up.
            nxt, c = placed | 1 << v, cost + bin(placed & included_by[v]).count("1")
            if best[nxt] is None or c < best[nxt]:
                best[nxt] = c
    return best[-1]


def check(root):
    """(faults, plan lines)."""
    table_path = os.path.join(root, TABLE)
    if not os.path.isfile(table_path):
        return [f"{TABLE}: missing; the game's includes cannot be checked"], []
    rows = read_table(table_path)
    if not rows:
        return [f"{TABLE}: no rows for game folders"], []
    by_folder = {r.folder: r for r in rows}
    rank = {r.folder: i for i, r in enumerate(rows)}  # 0 is the top row
    faults = []
    for row in rows:
        for used in sorted(row.uses - by_folder.keys()):
            faults.append(f"{TABLE}: row `{row.folder}` names `{used}`, which has no row")
        for used in sorted(row.uses & by_folder.keys()):
            above = rank[used] < rank[row.folder]
            if above and used not in row.up:
                faults.append(
                    f"{TABLE}: row `{row.folder}` names `{used}`, which stands above it; "
                    "move the row, or raise an event declared in `game/Types`"
                )
            elif not above and used in row.up:
                faults.append(f"{TABLE}: row `{row.folder}` lists `{used}` after `up:`, but it stands below")

    used_edges = set()
    units = {}  # class unit (path without extension) -> set of units it includes
    defined = {}  # class name -> folders whose headers define it
    ahead = []  # (file, line, folder, class name) of each class declared ahead

    def use(where, module, used):
        used_edges.add((module, used))
        if used not in by_folder[module].uses:
            allowed = ", ".join(sorted(by_folder[module].uses)) or "no other game folder"
            faults.append(f"{where}: `{module}` may not use `{used}` (its row in {TABLE} allows {allowed})")

    for directory, _, names in sorted(os.walk(os.path.join(root, "game"))):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            rel = os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")
            module = module_of(rel, by_folder)
            if module is None:
                faults.append(f"{rel}: its folder has no row in {TABLE}")
                continue
            unit = units.setdefault(os.path.splitext(rel)[0], set())
            with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
                text = f.read()
            for m in AHEAD.finditer(text):
                ahead.append((rel, text.count("\n", 0, m.start()) + 1, module, m.group(1)))
            if rel.endswith(".h"):
                for m in DEFINED.finditer(text):
                    defined.setdefault(m.group(1), set()).add(module)
            for number, line in enumerate(text.splitlines(), 1):
                system = SYSTEM_INCLUDE.match(line)
                if system and LIBRARY.match(system.group(1)):
                    faults.append(
                        f"{rel}:{number}: include <{system.group(1)}>: a library header; "
                        "the game reaches the libraries only through engine/"
                    )
                    continue
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                where = f'{rel}:{number}: include "{target}"'
                if not target.startswith(("game/", "engine/")) or ".." in target.split("/"):
                    faults.append(f"{where}: game files include by path from the repository root")
                    continue
                if target.startswith("engine/"):
                    continue
                used = module_of(target, by_folder)
                if used is None:
                    faults.append(f"{where}: its folder has no row in {TABLE}")
                    continue
                own_header = os.path.splitext(os.path.basename(target))[0] == os.path.splitext(name)[0]
                if name.endswith(".cpp") and own_header and os.path.dirname(target) != os.path.dirname(rel):
                    # Its class would be built in another row than the one its header stands in.
                    faults.append(f"{where}: a class's sources stand beside its header")
                unit.add(os.path.splitext(target)[0])
                if used != module:
                    use(where, module, used)

    # A class named ahead uses the folder of its header, unless the name is also one of its own.
    for rel, number, module, name in ahead:
        owners = defined.get(name, set())
        if owners and module not in owners:
            use(f"{rel}:{number}: class {name} declared ahead", module, min(owners, key=lambda o: rank[o]))

    for row in rows:
        for used in sorted(row.uses & by_folder.keys()):
            if (row.folder, used) not in used_edges:
                faults.append(f"{TABLE}: row `{row.folder}` allows `{used}`, which none of its files include")

    folder_edges = {}
    for a, b in used_edges:
        folder_edges.setdefault(a, set()).add(b)
    arrows_up = sorted((a, b) for a, b in used_edges if rank[b] < rank[a])
    pairs = sorted((a, b) for a, b in used_edges if a < b and (b, a) in used_edges)
    cycles = [c for c in strongly_connected([r.folder for r in rows], folder_edges) if len(c) > 1]
    largest = max(cycles, key=len, default=[])
    fewest = sum(fewest_arrows_up(c, folder_edges) for c in cycles)
    circles = [
        c
        for c in strongly_connected(sorted(units), units)
        if len({module_of(u + ".h", by_folder) for u in c}) > 1
    ]
    # The limits hold the table's own edges: a use it does not allow is a fault of its own above.
    listed_up = [(a, b) for a, b in arrows_up if b in by_folder[a].up]
    allowed_pairs = [(a, b) for a, b in pairs if b in by_folder[a].uses and a in by_folder[b].uses]
    if len(listed_up) > MAX_ARROWS_UP:
        faults.append(f"{TABLE}: {len(listed_up)} arrows against the floor order, more than {MAX_ARROWS_UP}")
    if len(allowed_pairs) > MAX_MUTUAL_PAIRS:
        faults.append(f"{TABLE}: {len(allowed_pairs)} folder pairs include each other, more than {MAX_MUTUAL_PAIRS}")
    for circle in circles:
        faults.append(f"game/: a circle of {len(circle)} classes crosses folders: " + " -> ".join(circle))

    floors = []
    for row in rows:
        if not floors or floors[-1][0] != row.floor:
            floors.append((row.floor, []))
        floors[-1][1].append(row.folder)
    plan = [f"plan: {len(rows)} folders in {len(floors)} floors, top first:"]
    plan += [f"plan:   {name}: {', '.join(folders)}" for name, folders in floors]
    plan.append(
        f"plan: {len(arrows_up)} arrows against the floor order (at most {MAX_ARROWS_UP}), "
        f"{fewest} against the best order" + "".join(f"\nplan:   {a} -> {b}" for a, b in arrows_up)
    )
    plan.append(f"plan: {len(pairs)} folder pairs include each other (at most {MAX_MUTUAL_PAIRS})")
    plan.append(f"plan: {len(largest)} of {len(rows)} folders in the largest include cycle")
    plan.append(
        f"plan: {max((len(c) for c in circles), default=0)} classes in the largest circle across folders"
    )
    return faults, plan


def main():
    parser = argparse.ArgumentParser(description="Check game includes against docs/modules.md.")
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.dirname(here), help="folder holding game/ and docs/")
    args = parser.parse_args()
    faults, plan = check(args.root)
    for fault in faults:
        print(fault)
    for line in plan:
        print(line)
    if faults:
        print(f"{len(faults)} fault(s) against the module table")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
