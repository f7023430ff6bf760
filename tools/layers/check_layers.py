#!/usr/bin/env python3
"""Checks the include structure of src/ against the declared modules and the layers.

Every folder of src/ with a CMakeLists.txt is a module (src/platform/core -> platform_core).
Fails when a module includes a header of another module that its forge_module(DEPENDS ...)
does not name, names a module it never includes, or includes a module of a higher layer;
and when the subsystems include each other in a circle.

    tools/layers/check_layers.py [source-dir]          check, exit 1 on a problem
    tools/layers/check_layers.py [source-dir] --fix    rewrite the internal DEPENDS lists

A root whose src/ holds no module is refused (exit 2).
"""
import os
import re
import sys

# Bottom to top; a module may include its own layer (without circles) and those below.
LAYERS = [
    ("platform", lambda m: m.startswith("platform_")),
    ("core", lambda m: m == "core"),
    ("presentation", lambda m: m == "presentation"),
    ("frame kit", lambda m: m == "frame_kit"),
    ("frame", lambda m: m == "frame"),
    ("subsystems", lambda m: m.split("_")[0] in
        {"economy", "online", "forge", "battle", "companions", "upgrades", "ads"}),
    ("game", lambda m: m == "game"),
]
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')
MODULE_CALL = re.compile(r"forge_module\((.*?)\)", re.S)


def layer_of(module):
    for rank, (name, test) in enumerate(LAYERS):
        if test(module):
            return rank, name
    return None, None


def module_of(src, rel_file, modules):
    folder = os.path.dirname(rel_file)
    while folder and folder.replace("/", "_") not in modules:
        folder = os.path.dirname(folder)
    return folder.replace("/", "_") if folder else None


def read_modules(src):
    """module name -> (CMakeLists path, declared DEPENDS list)"""
    modules = {}
    for folder, _, files in os.walk(src):
        if "CMakeLists.txt" not in files:
            continue
        path = os.path.join(folder, "CMakeLists.txt")
        text = open(path).read()
        call = MODULE_CALL.search(text)
        if not call:
            continue
        words = call.group(1).split()
        deps, key = [], None
        for w in words:
            if w in ("DEPENDS", "TEST_DEPENDS"):
                key = w
            elif key == "DEPENDS":
                deps.append(w)
        modules[os.path.relpath(folder, src).replace("/", "_")] = (path, deps)
    return modules


def included_modules(src, modules):
    uses = {m: {} for m in modules}
    for folder, _, files in os.walk(src):
        for f in files:
            if not f.endswith((".h", ".cpp")):
                continue
            rel = os.path.relpath(os.path.join(folder, f), src)
            owner = module_of(src, rel, modules)
            if owner is None:
                continue
            for n, line in enumerate(open(os.path.join(src, rel), errors="replace"), 1):
                m = INCLUDE.match(line)
                if not m or not os.path.exists(os.path.join(src, m.group(1))):
                    continue
                target = module_of(src, m.group(1), modules)
                if target and target != owner:
                    uses[owner].setdefault(target, f"{rel}:{n}")
    return uses


def find_cycle(edges):
    state, stack = {}, []

    def visit(u):
        state[u] = 1
        stack.append(u)
        for v in sorted(edges.get(u, ())):
            if state.get(v) == 1:
                return stack[stack.index(v):] + [v]
            if not state.get(v):
                c = visit(v)
                if c:
                    return c
        stack.pop()
        state[u] = 2

    for u in sorted(edges):
        if not state.get(u):
            c = visit(u)
            if c:
                return c
    return None


def fix(modules, uses):
    for m, (path, deps) in modules.items():
        external = [d for d in deps if d not in modules]
        wanted = sorted(uses[m]) + external
        text = open(path).read()
        call = MODULE_CALL.search(text)
        inner = call.group(1)
        rest = inner[inner.index("TEST_DEPENDS"):] if "TEST_DEPENDS" in inner else ""
        new = "forge_module(DEPENDS " + " ".join(wanted) + (" " + rest.strip() if rest else "") + ")"
        open(path, "w").write(text[:call.start()] + new + text[call.end():])


def main():
    args = [a for a in sys.argv[1:] if a != "--fix"]
    root = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "..")
    src = os.path.join(root, "src")
    modules = read_modules(src) if os.path.isdir(src) else {}
    if not modules:
        # A wrong root would otherwise check nothing and pass.
        print(f"{os.path.abspath(src)}: no modules found (no folder with a forge_module CMakeLists.txt);"
              " give the repository's root")
        return 2
    uses = included_modules(src, modules)
    if "--fix" in sys.argv:
        fix(modules, uses)
        return 0
    problems = []
    for m in sorted(modules):
        rank, layer = layer_of(m)
        if rank is None:
            problems.append(f"{m}: belongs to no layer (add it to tools/layers/check_layers.py)")
            continue
        declared = {d for d in modules[m][1] if d in modules}
        for d in modules[m][1]:
            if d not in modules and "::" not in d:
                problems.append(f"{modules[m][0]}: {m} names {d} in DEPENDS, which is no module")
        for target, where in sorted(uses[m].items()):
            if target not in declared:
                problems.append(f"{where}: {m} includes {target}, which its DEPENDS does not name")
            trank, tlayer = layer_of(target)
            if trank is not None and trank > rank:
                problems.append(f"{where}: {m} ({layer}) includes {target} ({tlayer}), a higher layer")
        for d in sorted(declared - set(uses[m])):
            problems.append(f"{modules[m][0]}: {m} names {d} in DEPENDS but includes nothing of it")
    cycle = find_cycle({m: set(t) for m, t in uses.items()})
    if cycle:
        problems.append("modules include each other in a circle: " + " -> ".join(cycle))
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} layer problem(s); the layers, bottom to top: "
              + ", ".join(name for name, _ in LAYERS))
        return 1
    print(f"{len(modules)} modules, includes match their DEPENDS and the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
