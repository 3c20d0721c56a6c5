#!/usr/bin/env python3
"""Checks the layer rules of the source tree (docs/architecture.md).

    python3 tools/check_layers.py [repo-root]

Reads the #include lines of every .h/.cpp/.c file and the link lines of every
CMakeLists.txt in the product folders, prints each violation as

    <file>:<line>: <rule>: <include or linked target>

and exits 1 when there is one, 0 (with a one-line summary) when there is none.

Layers:
  core     (no Qt)  base/ except base/ui/, engine/, blackbox/, app/core/, search/core/,
                    viewer/core/, project/model/, calc/model/, and every */fuzz/ folder
  GUI kit  (Qt)     base/ui/ and base/ui/report/
  program  (Qt)     app/ui/, search/ui/, viewer/ui/..., project/ui/, calc/ui/
  not product       tests/, tools/, bench/, cmake/, docs/

Rules, and why:
  a. core-includes     core folders include no Qt header, nothing from a ui/ folder, tests/
                       or tools/: the core builds without Qt for the selection library, the
                       32-bit build, the fuzzers and the sanitizers, and runs without a display.
  b. base-includes     base/ and base/ui/ include nothing from engine/, project/, calc/,
                       app/, search/, viewer/, blackbox/: the bottom of the tree may use
                       nothing above it, or the layers grow cycles.
  c. engine-includes   engine/ includes only base/ and engine/: the engine is shared by the
                       library and the program and carries none of their logic.
  d. library-includes  blackbox/ includes only core folders: the selection library ships on
                       its own, also as a 32-bit build without Qt.
  e. test-includes     no product file includes from tests/ or tools/: fixtures and the
                       catalogue generator are not shipped and change with the tests.
  f. links             no product library links zephra_test_support or zephra_catgen, and
                       the GUI kit links only zephra_base, zephra_gui, zephra_report, Qt and
                       system libraries: nothing of the tests reaches a shipped binary, and
                       the kit stays reusable by every window.

An include that breaks several rules is reported once, under the most specific one
(b, c, d before a, then e). Project includes are written from the repository root;
a quoted include that is not found there is looked up next to the including file and
then below tests/ (the include root of the test suites).
"""

import os
import re
import sys

# Top folders of the product; everything else in the repository is not shipped.
PRODUCT_AREAS = ("base", "engine", "blackbox", "app", "search", "viewer", "project", "calc")
# The folders above base/ (rule b).
ABOVE_BASE = ("engine", "project", "calc", "app", "search", "viewer", "blackbox")
# Folders of test code and build tools (rules a and e).
TEST_CODE = ("tests", "tools")
# Every top folder of the repository that an include may name.
PROJECT_TOPS = PRODUCT_AREAS + TEST_CODE + ("bench", "cmake", "docs")

SOURCE_SUFFIXES = (".h", ".cpp", ".c")
FORBIDDEN_LINKS = ("zephra_test_support", "zephra_catgen")
GUI_KIT_LINKS = ("zephra_base", "zephra_gui", "zephra_report")
# Lower-case system headers that start with q but are not Qt's.
NOT_QT = ("quadmath.h",)

INCLUDE_RE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def parts_of(path):
    return [p for p in path.replace("\\", "/").split("/") if p and p != "."]


def layer_of(path):
    """'core', 'kit', 'program', or None for a file outside the product folders."""
    parts = parts_of(path)
    if not parts or parts[0] not in PRODUCT_AREAS:
        return None
    if "ui" in parts[1:-1]:
        return "kit" if parts[0] == "base" else "program"
    return "core"


def is_qt_header(name):
    parts = parts_of(name)
    if not parts:
        return False
    if len(parts) > 1:
        return re.fullmatch(r"Qt[A-Z]\w*", parts[0]) is not None
    if name in NOT_QT:
        return False
    return (re.fullmatch(r"Q\w+", name) is not None
            or re.fullmatch(r"q[a-z0-9_]+\.h", name) is not None)


def normalize(path):
    return os.path.normpath(path).replace("\\", "/")


def resolve(root, source, name):
    """The repository path a quoted include names, or None for a header from elsewhere
    (a generated one, a library's)."""
    candidates = [normalize(name),
                  normalize(os.path.join(os.path.dirname(source), name)),
                  normalize(os.path.join("tests", name))]
    for candidate in candidates:
        if not candidate.startswith("..") and os.path.isfile(os.path.join(root, candidate)):
            return candidate
    # A header that is not there (yet) is still judged by the folder it names.
    parts = parts_of(candidates[0])
    if parts and parts[0] in PROJECT_TOPS:
        return candidates[0]
    return None


def include_rule(source, target, qt):
    """The rule that an include of source breaks, or None. target is the repository path
    of a project header (None otherwise); qt tells whether it is a Qt header."""
    area = parts_of(source)[0]
    layer = layer_of(source)
    tparts = parts_of(target) if target else []
    top = tparts[0] if tparts else None
    in_ui = "ui" in tparts[:-1]
    if area == "base" and top in ABOVE_BASE:
        return "b.base-includes"
    if area == "engine" and top is not None and top not in ("base", "engine"):
        return "c.engine-includes"
    if area == "blackbox" and top is not None and layer_of(target) != "core":
        return "d.library-includes"
    if layer == "core" and (qt or in_ui or top in TEST_CODE):
        return "a.core-includes"
    if top in TEST_CODE:
        return "e.test-includes"
    return None


def check_sources(root, path, violations):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE_RE.match(line)
            if not match:
                continue
            quote, name = match.groups()
            target = resolve(root, path, name) if quote == '"' else None
            qt = quote == "<" and is_qt_header(name)
            rule = include_rule(path, target, qt)
            if rule:
                if quote == "<":
                    shown = f"<{name}>"
                elif target == normalize(name):
                    shown = name
                else:
                    shown = f"{name} (= {target})"
                violations.append((path, number, rule, shown))


# --- CMake -----------------------------------------------------------------------

def cmake_commands(text):
    """Yields (command, line, [(argument, line), ...]) for each command call, comments
    left out."""
    i, line, n = 0, 1, len(text)
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif c == "#":
            bracket = re.match(r"#\[(=*)\[", text[i:])
            end = text.find("]" + bracket.group(1) + "]", i) if bracket else text.find("\n", i)
            end = n if end < 0 else end
            line += text.count("\n", i, end)
            i = end
        elif c.isalpha() or c == "_":
            match = re.match(r"([A-Za-z_]\w*)\s*\(", text[i:])
            if not match:
                while i < n and (text[i].isalnum() or text[i] == "_"):
                    i += 1
                continue
            command, start_line = match.group(1).lower(), line
            line += match.group(0).count("\n")
            i += match.end()
            args, depth, word, word_line = [], 0, "", line
            while i < n:
                c = text[i]
                if c == '"':
                    end = i + 1
                    while end < n and text[end] != '"':
                        end += 2 if text[end] == "\\" else 1
                    word, word_line = word + text[i + 1:end], word_line if word else line
                    line += text.count("\n", i, end)
                    i = end + 1
                    continue
                if c == "#":
                    end = text.find("\n", i)
                    i = n if end < 0 else end
                    continue
                if c == "(":
                    depth += 1
                elif c == ")":
                    if depth == 0:
                        break
                    depth -= 1
                if c.isspace():
                    if word:
                        args.append((word, word_line))
                        word = ""
                    if c == "\n":
                        line += 1
                else:
                    if not word:
                        word_line = line
                    word += c
                i += 1
            if word:
                args.append((word, word_line))
            i += 1
            yield command, start_line, args
        else:
            i += 1


def read_variables(commands, variables):
    """Collects set(...) and list(APPEND ...) so that ${NAME} of a link line can be read."""
    for command, _, args in commands:
        values = [a for a, _ in args]
        if command == "set" and values:
            variables[values[0]] = [v for v in values[1:] if v not in ("PARENT_SCOPE", "CACHE")]
        elif command == "list" and len(values) > 1 and values[0] == "APPEND":
            variables.setdefault(values[1], []).extend(values[2:])


def expand(argument, variables, depth=0):
    match = re.fullmatch(r"\$\{(\w+)\}", argument)
    if not match or match.group(1) not in variables or depth > 8:
        return [argument]
    return [item for value in variables[match.group(1)] for item in expand(value, variables, depth + 1)]


LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE",
                 "LINK_INTERFACE_LIBRARIES", "debug", "optimized", "general"}


def linked(command, args):
    """The (target, line) items that a command call links, if it links at all."""
    if command == "target_link_libraries":
        return args[1:]
    if command == "link_libraries":
        return args
    if command == "zephra_fuzz_target":
        return args[2:]
    if command == "zephra_core_library":
        items, in_deps = [], False
        for arg, number in args[2:]:
            if arg in ("DEPS", "SUBDIRS"):
                in_deps = arg == "DEPS"
            elif in_deps:
                items.append((arg, number))
        return items
    return []


def defined_targets(commands):
    names = set()
    for command, _, args in commands:
        if args and command in ("add_library", "add_executable", "add_custom_target",
                                "zephra_core_library", "zephra_fuzz_target"):
            names.add(args[0][0])
    return names


def check_cmake(path, commands, variables, project_targets, violations):
    gui_kit = layer_of(path) == "kit"
    for command, _, args in commands:
        for arg, number in linked(command, args):
            for item in expand(arg, variables):
                names = re.findall(r"[A-Za-z_][\w.+:-]*", item) if "$<" in item else [item]
                for name in names:
                    if name in LINK_KEYWORDS:
                        continue
                    project_library = name in project_targets or name.startswith("zephra_")
                    if name in FORBIDDEN_LINKS or (
                            gui_kit and project_library and name not in GUI_KIT_LINKS):
                        violations.append((path, number, "f.links", name))


# --- the walk --------------------------------------------------------------------

def walk(root, folders):
    for folder in folders:
        for here, dirs, files in os.walk(os.path.join(root, folder)):
            dirs[:] = sorted(d for d in dirs if not d.startswith(".") and d != "node_modules")
            for name in sorted(files):
                yield normalize(os.path.relpath(os.path.join(here, name), root))


def read_cmake(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        return list(cmake_commands(f.read()))


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else
                           os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    areas = [a for a in PRODUCT_AREAS if os.path.isdir(os.path.join(root, a))]
    if not areas:
        print(f"check_layers: no product folder below {root}", file=sys.stderr)
        return 2
    files = list(walk(root, areas))
    sources = [p for p in files if p.endswith(SOURCE_SUFFIXES)]
    cmake_files = [p for p in files if os.path.basename(p) == "CMakeLists.txt"]

    # Targets and variables of the whole build, so that a link line is read as CMake reads it.
    parsed = {p: read_cmake(root, p) for p in walk(root, [d for d in PROJECT_TOPS if d != "docs"])
              if os.path.basename(p) == "CMakeLists.txt"}
    top = "CMakeLists.txt"
    if os.path.isfile(os.path.join(root, top)):
        parsed[top] = read_cmake(root, top)
    project_targets = set().union(*(defined_targets(c) for c in parsed.values()))
    global_variables = {}
    if top in parsed:
        read_variables(parsed[top], global_variables)

    violations = []
    for path in sources:
        check_sources(root, path, violations)
    for path in cmake_files:
        variables = dict(global_variables)
        read_variables(parsed[path], variables)
        check_cmake(path, parsed[path], variables, project_targets, violations)

    for path, number, rule, what in sorted(violations):
        print(f"{path}:{number}: {rule}: {what}")
    if violations:
        print(f"check_layers: {len(violations)} layer violation(s) in {len(sources)} sources "
              f"and {len(cmake_files)} CMakeLists.txt", file=sys.stderr)
        return 1
    print(f"check_layers: {len(sources)} sources and {len(cmake_files)} CMakeLists.txt "
          f"keep the layer rules")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
