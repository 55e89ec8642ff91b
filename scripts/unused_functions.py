#!/usr/bin/env python3
"""Lists the program's functions that nothing calls, and those only tests call.

The compiler says which functions the program defines: every global text
symbol (nm type T) of the static libraries of the folders in QP_FOLDERS. A
function counts as named where its name, as a whole word, stands in a source
of those folders other than the lines that declare or define it; names in
string literals count, since the kind table and the procedure registry name
procedures so. Member functions and operators are left out (a call through
a class or a vtable is not a name's use the text can see).

Usage: unused_functions.py <build dir> [--count]
Prints "never <name> <file>:<line>" for a function named nowhere but where
it is declared and defined, "tests <name> <file>:<line>" for one only tests
name besides; --count prints the two totals and the lines of the first.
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
    if not before or "//" in before or re.search(r"[(=,!?]|(?<!:):(?!:)|&&|\|\||\b(return|else|case|new|delete)$", before):
        return False
    return bool(re.search(r"[A-Za-z0-9_*&>]$", before))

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
    if "--count" in sys.argv:
        print("never called: %d functions, %d lines" % (len(never), sum(length.get(n, 0) for n in never)))
        print("only tests call: %d functions" % len(tests))
        return
    for n in never:
        print("never", n, where[n])
    for n in tests:
        print("tests", n, where[n])


main()
