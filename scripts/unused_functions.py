#!/usr/bin/env python3
"""Lists the program's functions that nothing calls, and those only tests call.

The compiler says which functions the program defines: every global text
symbol (nm type T) of the static libraries of the folders in QP_FOLDERS. A
function counts as named where its name, as a whole word, stands in a source
of those folders other than the lines that declare or define it; names in
string literals count, since the kind table and the procedure registry name
procedures so. Member functions and operators are left out (a call through
a class or a vtable is not a name's use the text can see).

Usage: unused_functions.py <build dir> [--count | --check [list]]
Prints "never <name> <file>:<line>" for a function named nowhere but where
it is declared and defined, "tests <name> <file>:<line>" for one only tests
name besides; --count prints the two totals and the lines of the first.

--check holds the program to the list (scripts/interface_only.txt unless
another is given): every function nothing calls, and every function only
tests call in a folder the list's "folder:" lines name, must be a row of the
list (name, file, reason), unless it is one the start-up check
(tests/app/startup_check_test.cpp) reads. A row whose function the program
now reaches, or that is gone, fails too, so that the list stays true.
"""
import os
import re
import subprocess
import sys

WORD = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")


def folders_of(source):
    text = open(os.path.join(source, "CMakeLists.txt")).read()
    block = re.search(r"^set\(QP_FOLDERS\n(.*?)^\)", text, re.S | re.M).group(1)
    return [line.split()[0] for line in block.splitlines() if line.strip()]


def defined_functions(build, folders):
    names = set()
    for folder in folders:
        top = os.path.join(build, folder)
        if not os.path.isdir(top):
            continue
        for entry in os.listdir(top):
            if not (entry.startswith("lib") and entry.endswith(".a")):
                continue
            out = subprocess.run(["nm", "-C", "--defined-only", os.path.join(top, entry)],
                                 capture_output=True, text=True).stdout
            for line in out.splitlines():
                parts = line.split(" ", 2)
                if len(parts) < 3 or parts[1] != "T":
                    continue
                sig = parts[2]
                head = sig.split("(", 1)[0]
                if "operator" in head or "<" in head or "(" not in sig:
                    continue
                qual = head.split("::")
                # Free functions, or those of a lower-case platform namespace.
                if len(qual) > 2 or (len(qual) == 2 and not qual[0].islower()):
                    continue
                names.add(qual[-1])
    return names


def sources(root, folders):
    for folder in folders + ["tests"]:
        for base, dirs, files in os.walk(os.path.join(root, folder)):
            dirs[:] = [d for d in dirs if d != "build"]
            for f in files:
                if f.endswith((".cpp", ".h", ".inc")):
                    yield os.path.join(base, f)


def is_declaration(line, name):
    """Whether the line declares or defines name: a type before it, a '(' after."""
    m = re.search(r"\b%s\s*\(" % re.escape(name), line)
    if not m:
        return False
    before = line[: m.start()].strip()
    if not before or "//" in before or re.search(r"[(=,!?]|(?<!:):(?!:)|&&|\|\||\b(return|else|case|new|delete|do|throw|sizeof)$", before):
        return False
    return bool(re.search(r"[A-Za-z0-9_*&>]$", before))

def read_list(path):
    """The rows (name -> (file, reason)) and the checked folders of a list."""
    rows, folders = {}, []
    for number, line in enumerate(open(path), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("folder:"):
            folders.append(line[len("folder:"):].strip().rstrip("/"))
            continue
        fields = line.split(None, 2)
        if len(fields) < 3:
            sys.exit("%s:%d: a row is a name, a file and a reason" % (path, number))
        rows[fields[0]] = (fields[1], fields[2])
    return rows, folders


def in_folders(rel, folders):
    return any(rel == f or rel.startswith(f + "/") for f in folders)


def check(source, never, tests, where, list_path):
    rows, folders = read_list(list_path)
    startup = os.path.join(source, "tests", "app", "startup_check_test.cpp")
    read_by_startup = set()
    if os.path.exists(startup):
        read_by_startup = set(WORD.findall(open(startup, errors="replace").read()))
    failures = []
    held = [n for n in never] + [n for n in tests if in_folders(where[n].split(":")[0], folders)]
    for n in held:
        if n in rows or (n in tests and n in read_by_startup):
            continue
        kind = "nothing calls it" if n in never else "only tests call it"
        failures.append("%s  (%s): %s, and the list does not name it" % (n, where[n], kind))
    reported = set(never) | set(tests)
    for n, (path, _) in sorted(rows.items()):
        if n not in reported:
            failures.append("%s  (%s): listed, but the program calls it or it is gone" % (n, path))
        elif where[n].split(":")[0] != path:
            failures.append("%s  (%s): listed under %s" % (n, where[n], path))
    print("%d functions nothing calls, %d only tests call (%d in the checked folders); "
          "%d kept by the list, %d read by the start-up check"
          % (len(never), len(tests), len(held) - len(never), len(rows),
             len([n for n in held if n in tests and n in read_by_startup and n not in rows])))
    for line in failures:
        print(line)
    return 1 if failures else 0


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    cache = open(os.path.join(build, "CMakeCache.txt")).read()
    source = re.search(r"^CMAKE_HOME_DIRECTORY:INTERNAL=(.*)$", cache, re.M).group(1)
    folders = folders_of(source)
    names = defined_functions(build, folders)
    program_uses, test_uses, where, length = {}, {}, {}, {}
    for path in sources(source, folders):
        rel = os.path.relpath(path, source)
        test = rel.startswith("tests/")
        lines = open(path, errors="replace").read().splitlines()
        for number, line in enumerate(lines, 1):
            for word in set(WORD.findall(line)):
                if word not in names:
                    continue
                if not test and is_declaration(line, word):
                    if rel.endswith(".cpp") and (line.rstrip().endswith("{") or line.rstrip().endswith("}")):
                        where[word] = "%s:%d" % (rel, number)
                        end = number
                        if not line.rstrip().endswith("}"):
                            while end < len(lines) and lines[end - 1] != "}":
                                end += 1
                        length[word] = end - number + 1
                    continue
                uses = test_uses if test else program_uses
                uses[word] = uses.get(word, 0) + 1
    never = sorted(n for n in names if n in where and not program_uses.get(n) and not test_uses.get(n))
    tests = sorted(n for n in names if n in where and not program_uses.get(n) and test_uses.get(n))
    if "--check" in sys.argv:
        at = sys.argv.index("--check")
        given = sys.argv[at + 1] if at + 1 < len(sys.argv) else None
        list_path = given or os.path.join(source, "scripts", "interface_only.txt")
        sys.exit(check(source, never, tests, where, list_path))
    if "--count" in sys.argv:
        print("never called: %d functions, %d lines" % (len(never), sum(length.get(n, 0) for n in never)))
        print("only tests call: %d functions" % len(tests))
        return
    for n in never:
        print("never", n, where[n])
    for n in tests:
        print("tests", n, where[n])


main()
