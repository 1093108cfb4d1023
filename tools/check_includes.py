#!/usr/bin/env python3
"""Checks the include lines of engine/, src/ and app/ against the allowed folder edges.

src/FOLDERS.txt lists the folders lowest first; a folder may allow only folders listed above it,
so the folders form a stack and no two include each other. Every `#include "folder/..."` from
one folder into another must be an edge that src/FOLDERS.txt allows, and the includes between
headers must not go round in a circle, neither between header files nor between folders. Prints
each fault and exits 1 on any.

Usage: check_includes.py [repository root]
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = (".h", ".hpp", ".cpp", ".inl")


def read_rules(path):
    """The allowed edges: folder -> the folders it may include, each listed above it."""
    rules = {}
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            if ":" not in line:
                raise SystemExit(f"{path}:{number}: expected 'folder: allowed folders'")
            folder, allowed = line.split(":", 1)
            folder = folder.strip()
            if folder in rules:
                raise SystemExit(f"{path}:{number}: {folder} is listed twice")
            allowed = set(allowed.split())
            for other in sorted(allowed):
                if other == folder:
                    raise SystemExit(f"{path}:{number}: {folder} lists itself")
                if other not in rules:
                    raise SystemExit(f"{path}:{number}: {folder} may include {other}, which is not "
                                     f"listed above it (the stack runs lowest first)")
            rules[folder] = allowed
    return rules


def folder_of(relpath):
    """engine/... and app/... are one folder each; src/<folder>/... is that folder."""
    parts = relpath.split("/")
    return parts[1] if parts[0] == "src" else parts[0]


def scan(root):
    """Every source file of engine/, src/ and app/ with its quoted includes (line, target)."""
    files = {}
    for top in ("engine", "src", "app"):
        for directory, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.join(directory, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                includes = []
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m:
                            includes.append((number, m.group(1)))
                files[rel] = includes
    return files


def resolve(rel, target, files):
    """The included file's repository path: beside the includer, else under engine/.. or src/."""
    beside = os.path.normpath(os.path.join(os.path.dirname(rel), target)).replace(os.sep, "/")
    if beside in files:
        return beside
    for candidate in (target, "src/" + target):
        if candidate in files:
            return candidate
    return None


def find_cycle(graph):
    """One cycle of the directed graph as a list of nodes, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def check(root):
    rules = read_rules(os.path.join(root, "src", "FOLDERS.txt"))
    files = scan(root)
    faults = []
    header_files = {}
    header_folders = {}
    for rel, includes in sorted(files.items()):
        source = folder_of(rel)
        if source not in rules:
            faults.append(f"{rel}: folder {source} is not in src/FOLDERS.txt")
            continue
        is_header = not rel.endswith(".cpp")
        for number, target in includes:
            resolved = resolve(rel, target, files)
            if resolved is None:
                faults.append(f"{rel}:{number}: includes \"{target}\", which is no file of the project")
                continue
            dest = folder_of(resolved)
            if dest != source and dest not in rules[source]:
                faults.append(f"{rel}:{number}: {source} may not include {dest} (\"{target}\")")
            if is_header:
                header_files.setdefault(rel, set()).add(resolved)
                if dest != source:
                    header_folders.setdefault(source, set()).add(dest)
    cycle = find_cycle(header_files)
    if cycle:
        faults.append("headers include each other in a circle: " + " -> ".join(cycle))
    cycle = find_cycle(header_folders)
    if cycle:
        faults.append("folders' headers include each other in a circle: " + " -> ".join(cycle))
    return faults


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include fault(s); the allowed edges are in src/FOLDERS.txt")
        return 1
    print("includes keep to src/FOLDERS.txt; no circles between headers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
