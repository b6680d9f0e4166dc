#!/usr/bin/env python3
"""The naming pass of tools/check_style: clang-tidy with the tree's .clang-tidy (given, not looked up
beside each file, so a build folder outside the tree, whose staged sources stand beyond the config,
is read the same) over the files named, and the errors that stand printed once each; exits 1 if one
does. clang-tidy's naming check sees names, not types, so .clang-tidy refuses every PascalCase class
static, and this lets through those of type eng::StaticEvent (written out, or through an alias the
tree declares with `using X = eng::StaticEvent<...>`): the static events keep the game's event
names, and a plain eng::Event, which the process reset would miss, stays refused.

    tools/check_naming.py [--root DIR] [--clang-tidy PATH] <clang-tidy arguments: -p build files...>
"""
import argparse
import os
import re
import subprocess
import sys

ERROR = re.compile(r"^(.+?):(\d+):(\d+): error: (.*)$")
CLASS_MEMBER = re.compile(r"invalid case style for class member '(\w+)'")
ALIAS = re.compile(r"\busing\s+(\w+)\s*=\s*(?:eng::)?StaticEvent\s*<")
EVENT = re.compile(r"(?:^|[\s(])(?:eng::)?StaticEvent\s*<")
# The type written before the name: the last (qualified) identifier, with template arguments.
TYPE = re.compile(r"([\w:]+)\s*(?:<[^;{}]*>)?\s*$")


def event_aliases(root, files):
    """The aliases of eng::StaticEvent the tree's sources and the files with errors declare."""
    paths = list(files)
    for folder in ("engine", "game", "app", "tools", "bench", "tests"):
        for directory, _, names in os.walk(os.path.join(root, folder)):
            paths += [os.path.join(directory, n) for n in names if n.endswith((".h", ".cpp"))]
    aliases = set()
    for path in paths:
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                aliases.update(ALIAS.findall(f.read()))
        except OSError:
            pass
    return aliases


def declared_type(path, line, column):
    """The text before the name on its line, and on the lines before it up to the last ; { or }."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
    except OSError:
        return ""
    text = lines[line - 1][: column - 1] if 0 < line <= len(lines) else ""
    for before in reversed(lines[: max(line - 1, 0)]):
        if re.search(r"[;{}]\s*$", before):
            break
        text = before + " " + text
    return re.split(r"[;{}]", text)[-1]


def is_static_event(path, line, column, aliases):
    text = declared_type(path, line, column)
    if EVENT.search(text):
        return True
    match = TYPE.search(text)
    return bool(match) and match.group(1).split("::")[-1] in aliases


def standing_errors(output, root):
    errors = [e for e in map(ERROR.match, output.splitlines()) if e]
    aliases = None
    standing = []
    for error in errors:
        text = error.group(0)
        member = CLASS_MEMBER.search(error.group(4))
        if member and member.group(1)[:1].isupper():
            if aliases is None:
                aliases = event_aliases(root, {e.group(1) for e in errors})
            if is_static_event(error.group(1), int(error.group(2)), int(error.group(3)), aliases):
                continue
        if text not in standing:
            standing.append(text)
    return standing


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--clang-tidy", default="clang-tidy")
    args, tidy_args = parser.parse_known_args()
    config = os.path.join(args.root, ".clang-tidy")
    result = subprocess.run(
        [args.clang_tidy, f"--config-file={config}", "--quiet"] + tidy_args, capture_output=True, text=True
    )
    output = result.stdout + result.stderr
    standing = standing_errors(output, args.root)
    # A file clang-tidy could not read is a fault too, though it prints no error line.
    standing += [line for line in output.splitlines() if line.startswith("Error while processing")]
    for text in standing:
        print(text)
    return 1 if standing else 0


if __name__ == "__main__":
    sys.exit(main())
