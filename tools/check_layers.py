#!/usr/bin/env python3
"""Checks that the libraries under src/ use only the layers below them.

The folders of src/ are layers, lowest first (LAYERS below). Three checks:
  includes  every #include "..." of a file under src/ names a header of its
            own layer or a lower one; the headless core never includes a
            wxWidgets header;
  links     every target_link_libraries of a library declared with
            pl_library names only libraries of lower layers; the headless
            core never links wxWidgets;
  symbols   (with --archive) every symbol a library's archive leaves
            undefined is defined in its own archive or a lower one, never
            only in a higher one (a function declared low and defined high).
Each violation is printed as "file: reason"; the exit status is 1 when there
is any, 0 otherwise.

A new folder joins LAYERS when it is created; a file in a folder that is not
listed is itself a violation, so the order is never left implicit.
"""

import argparse
import os
import re
import subprocess
import sys

# The headless core, lowest first. "symbolic" is the folder's own chief
# header (symbolic/simplify.h), which sits above every symbolic library.
HEADLESS = [
    "numeric",
    "symbolic/core",
    "symbolic/layout",
    "symbolic/nodes",
    "symbolic/algebra",
    "symbolic/parser",
    "symbolic",
    "xml",
    "mathlayout",
    "engine/symgeom",
    "codegen",
    "engine/graph",
    "engine/symconstruct",
    "engine/symobjects",
    "engine/facade",
    "engine/mechanics",
]
# The desktop libraries stand above the whole core, lowest first: each uses
# only the core and the folders listed before it. The program's shell (app/:
# the application, the main frame and main()) is on top; what a lower layer
# needs of a higher one at run time goes through a hook the lower one declares.
DESKTOP = [
    "platform",
    "toolkit",
    "document",
    "items",
    "operations",
    "fileformat",
    "drawing",
    "view/core",
    "view/modes",
    "view/export",
    "dialogs",
    "applets",
    "commands",
    "gallery",
    "app",
]
LAYERS = HEADLESS + DESKTOP
# What a CMake link names when it links wxWidgets.
WX_LINK_RE = re.compile(r"\bwx::|\bwxWidgets|\bwx_\w+")

INCLUDE_RE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SOURCE_EXTENSIONS = (".h", ".hpp", ".cpp", ".cc", ".inc")


def layer_of(relative_path):
    """The layer of a path relative to src/ (a file or an include), or None."""
    best = None
    for layer in LAYERS:
        if relative_path.startswith(layer + "/") and (best is None or len(layer) > len(best)):
            best = layer
    return best


# Folders that build one library form one layer: each may include the other.
JOINED = {
    "engine/symobjects": "engine/symconstruct",
    "view/modes": "view/core",
    "view/export": "view/core",
}


def rank(layer):
    return LAYERS.index(JOINED.get(layer, layer))


def is_headless(layer):
    return layer in HEADLESS


def may_use(user, used):
    """True when a file of layer `user` may include or link layer `used`."""
    if is_headless(user):
        return is_headless(used) and rank(used) <= rank(user)
    return is_headless(used) or rank(used) <= rank(user)


def check_includes(src):
    problems = []
    for directory, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(SOURCE_EXTENSIONS):
                continue
            path = os.path.join(directory, name)
            relative = os.path.relpath(path, src).replace(os.sep, "/")
            own = layer_of(relative)
            if own is None:
                problems.append(f"{relative}: folder is not in the layer order (tools/check_layers.py)")
                continue
            with open(path, encoding="utf-8", errors="replace") as stream:
                for number, line in enumerate(stream, 1):
                    match = INCLUDE_RE.match(line)
                    if not match:
                        continue
                    bracket, target = match.groups()
                    where = f"{relative}:{number}"
                    if bracket == "<":
                        if is_headless(own) and (target.startswith("wx/") or target == "wx.h"):
                            problems.append(f"{where}: the headless core includes the toolkit <{target}>")
                        continue
                    if os.path.exists(os.path.join(directory, target)):
                        target = os.path.relpath(os.path.join(directory, target), src).replace(os.sep, "/")
                    used = layer_of(target)
                    if used is None:
                        if os.path.exists(os.path.join(src, target)):
                            problems.append(f'{where}: includes "{target}" from a folder not in the layer order')
                        continue
                    if not may_use(own, used):
                        problems.append(f'{where}: includes "{target}" of {used}, above {own}')
    return problems


LIBRARY_RE = re.compile(r"pl_library\(\s*(\w+)")
LINK_RE = re.compile(r"target_link_libraries\(\s*(\w+)([^)]*)\)", re.S)


def library_layers(src):
    layers = {}
    for directory, _, files in os.walk(src):
        if "CMakeLists.txt" not in files:
            continue
        path = os.path.join(directory, "CMakeLists.txt")
        relative_dir = os.path.relpath(directory, src).replace(os.sep, "/")
        with open(path, encoding="utf-8") as stream:
            text = stream.read()
        for name in LIBRARY_RE.findall(text):
            layers[name] = (layer_of(relative_dir + "/x"), os.path.relpath(path, src))
    return layers


def check_links(src):
    problems = []
    layers = library_layers(src)
    for name, (own, cmake_file) in sorted(layers.items()):
        if own is None:
            problems.append(f"{cmake_file}: library {name} is in a folder not in the layer order")
            continue
        with open(os.path.join(src, cmake_file), encoding="utf-8") as stream:
            text = stream.read()
        for target, arguments in LINK_RE.findall(text):
            if target != name:
                continue
            if is_headless(own) and WX_LINK_RE.search(arguments):
                problems.append(f"{cmake_file}: {name} ({own}) links the toolkit")
            for used_name in re.findall(r"\bpl_\w+", arguments):
                if used_name not in layers:
                    continue
                used = layers[used_name][0]
                if used_name == name or not may_use(own, used):
                    problems.append(f"{cmake_file}: {name} ({own}) links {used_name} ({used})")
    return problems


def archive_symbols(path):
    """(defined, undefined) symbol sets of a static library."""
    output = subprocess.run(["nm", "--format=posix", path], capture_output=True, text=True, check=True).stdout
    defined, undefined = set(), set()
    for line in output.splitlines():
        fields = line.split()
        if len(fields) < 2 or fields[0].endswith(":"):
            continue
        symbol, kind = fields[0], fields[1]
        if kind == "U":
            undefined.add(symbol)
        elif kind in "TDBRVWGSuvi" and kind != "U":
            defined.add(symbol)
    return defined, undefined


def demangle(symbol):
    try:
        return subprocess.run(["c++filt", symbol], capture_output=True, text=True).stdout.strip() or symbol
    except OSError:
        return symbol


def check_symbols(archives):
    problems = []
    tables = {}
    for layer, path in archives:
        if layer not in LAYERS:
            problems.append(f"{path}: unknown layer {layer}")
            continue
        tables[layer] = (path, *archive_symbols(path))
    for layer, (path, defined, undefined) in tables.items():
        below = set(defined)
        for other, (_, other_defined, _) in tables.items():
            if may_use(layer, other) and other != layer:
                below |= other_defined
        for symbol in sorted(undefined - below):
            owners = [other for other, (_, other_defined, _) in tables.items() if symbol in other_defined]
            if owners:
                problems.append(
                    f"{os.path.basename(path)} ({layer}): uses {demangle(symbol)}, defined only in {', '.join(owners)}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--src", required=True, help="the src/ folder")
    parser.add_argument("--archive", action="append", default=[], metavar="LAYER=PATH",
                        help="a built static library and its layer (repeatable)")
    arguments = parser.parse_args()
    problems = check_includes(arguments.src) + check_links(arguments.src)
    problems += check_symbols([tuple(a.split("=", 1)) for a in arguments.archive])
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} layering violation(s)")
        return 1
    print("layers: no violation")
    return 0


if __name__ == "__main__":
    sys.exit(main())
