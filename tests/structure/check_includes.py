#!/usr/bin/env python3
"""Checks of the source tree's #include lines.

cycles       no two modules include each other, directly or through others; a header and its
             source file (shell/program.h, shell/program.cpp) count as one module
host-headers the host's signal, process and descriptor headers only in platform/ and tools/
libraries    each linked library's headers only in the folder that wraps it: the workbook
             library's in export/, the CUPS client's in platform/
front-ends   the interactive shell and the command-line batch run never use each other, and only
             the entry points in programs/ use them
layer-order  dependencies point downwards only: each layer includes only the layers below it
"""
import argparse
import os
import re
import sys
from pathlib import Path

SOURCE_SUFFIXES = {".h", ".cpp"}
# Folders whose code is not part of a program or tool.
NOT_PRODUCT = ("build", "tests", "fuzz", "benchmarks")
HOST_HEADERS = {"csignal", "signal.h", "unistd.h", "fcntl.h"}
HOST_FOLDERS = ("platform", "tools")
# The folder that alone includes the headers of each library, by the headers' first component.
LIBRARY_FOLDERS = {"xlsxwriter.h": "export", "xlsxwriter": "export", "cups": "platform"}
FRONT_ENDS = ("shell", "batch")
FRONT_END_USERS = ("programs",)

# The layers each layer may include, bottom up; a folder not named here is not a layer.
_BELOW_REPORT = {"pay", "substitutes", "data", "platform", "core"}
LAYERS_BELOW = {
    "core": set(),
    "platform": {"core"},
    "data": {"platform", "core"},
    "ui": {"platform", "core"},
    "pay": {"data", "platform", "core"},
    "substitutes": {"pay", "data", "platform", "core"},
    "report": _BELOW_REPORT,
    "analysis": {"report"} | _BELOW_REPORT,
    "export": {"report"} | _BELOW_REPORT,
    "editions": {"report"} | _BELOW_REPORT,
    "batch": {"analysis", "export", "editions", "report"} | _BELOW_REPORT,
    "shell": {"ui", "analysis", "export", "editions", "report"} | _BELOW_REPORT,
    "programs": {"shell", "batch", "ui", "analysis", "export", "editions", "report"} | _BELOW_REPORT,
    "tools": {"analysis", "export", "editions", "report"} | _BELOW_REPORT,
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def source_files(root):
    """Every .h and .cpp file of the tree, relative to it; build and hidden folders skipped."""
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(d for d in subfolders if d != "build" and not d.startswith("."))
        for name in sorted(files):
            path = Path(folder, name)
            if path.suffix in SOURCE_SUFFIXES:
                yield path.relative_to(root)


def includes(root, relative):
    """(kind, name) of every #include line: kind is '"' or '<'."""
    text = (root / relative).read_text(encoding="utf-8", errors="replace")
    for line in text.splitlines():
        match = INCLUDE.match(line)
        if match:
            yield match.group(1), match.group(2)


def resolve(root, relative, name):
    """The tree file a quoted include names: from the root, else beside the including file."""
    for candidate in (Path(name), relative.parent / name):
        if (root / candidate).is_file():
            return Path(*candidate.parts)
    return None


def module_of(relative):
    return relative.with_suffix("")


def module_graph(root):
    graph = {}
    for relative in source_files(root):
        edges = graph.setdefault(module_of(relative), set())
        for kind, name in includes(root, relative):
            target = resolve(root, relative, name) if kind == '"' else None
            if target is not None and module_of(target) != module_of(relative):
                edges.add(module_of(target))
    return graph


def strongly_connected(graph):
    """Tarjan's algorithm, iterative, so that deep include chains need no deep recursion."""
    index, low, on_stack, stack, components = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph.get(start, ()))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph.get(child, ())))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                components.append(sorted(component))
    return components


def cycle_problems(root):
    graph = module_graph(root)
    problems = []
    for component in strongly_connected(graph):
        if len(component) > 1:
            members = set(component)
            lines = [
                f"  {m} includes {', '.join(str(t) for t in sorted(graph[m] & members))}"
                for m in component
            ]
            problems.append("include cycle:\n" + "\n".join(lines))
    return problems


def top_folder(relative):
    return relative.parts[0] if len(relative.parts) > 1 else ""


def product_includes(root, exempt):
    """(file, its top folder, kind, name) of every #include in the programs' and tools' code
    outside the exempt folders."""
    for relative in source_files(root):
        folder = top_folder(relative)
        if folder not in NOT_PRODUCT and folder not in exempt:
            for kind, name in includes(root, relative):
                yield relative, folder, kind, name


def host_header_problems(root):
    return [
        f"{relative}: <{name}> belongs behind a platform interface"
        for relative, _, kind, name in product_includes(root, HOST_FOLDERS)
        if kind == "<" and name in HOST_HEADERS
    ]


def library_header_problems(root):
    return [
        f"{relative}: <{name}> belongs in {LIBRARY_FOLDERS[name.split('/')[0]]}/"
        for relative, folder, kind, name in product_includes(root, ())
        if kind == "<" and LIBRARY_FOLDERS.get(name.split("/")[0], folder) != folder
    ]


def front_end_problems(root):
    problems = []
    for relative, folder, kind, name in product_includes(root, FRONT_END_USERS):
        target = resolve(root, relative, name) if kind == '"' else None
        if target is not None and top_folder(target) in FRONT_ENDS and top_folder(target) != folder:
            problems.append(f"{relative}: uses the front end {top_folder(target)}/ ({target})")
    return problems


def layer_order_problems(root):
    problems = []
    for relative, folder, kind, name in product_includes(root, ()):
        target = resolve(root, relative, name) if kind == '"' else None
        if target is None or folder not in LAYERS_BELOW:
            continue
        layer = top_folder(target)
        if layer in LAYERS_BELOW and layer != folder and layer not in LAYERS_BELOW[folder]:
            problems.append(f"{relative}: {folder}/ is below {layer}/ ({target})")
    return problems


CHECKS = {
    "cycles": cycle_problems,
    "host-headers": host_header_problems,
    "libraries": library_header_problems,
    "front-ends": front_end_problems,
    "layer-order": layer_order_problems,
}


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("check", choices=sorted(CHECKS))
    parser.add_argument("root", type=Path, help="the top of the source tree")
    arguments = parser.parse_args(argv)
    problems = CHECKS[arguments.check](arguments.root.resolve())
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
