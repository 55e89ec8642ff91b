#!/usr/bin/env python3
"""Fails when a services record is filled by position.

A services record is a struct whose data members are all procedures:
pointers to functions (written out, or through a typedef or using of a
function or function-pointer type) or std::function. Filled by position
(`FooServices s{A, B}`, `= {A, B}`, `FooServices{A, B}`, or a braced
argument `SetFooServices({A, B})` of a procedure that takes one), a search for an
entry's name never finds the code that sets it, so each entry is set by its
name instead (`s.entry = Function;`). An empty fill (`{}`) is fine.

Usage: check_record_fills.py [tree] [--count]
Reads the sources outside tests/ (and outside build folders) of the tree
(default: the checkout this script is in); prints each positional fill as
"file:line: Record filled by position" and exits 1 when there is any;
--count prints only their number.
"""
import os
import re
import sys

PROC_TYPE = [
    re.compile(r"\btypedef\b[^;{}]*\(\s*\*\s*(\w+)\s*\)\s*\("),      # typedef R (*Name)(...)
    re.compile(r"\btypedef\b[^;{}()<>]*?\b(\w+)\s*\([^*]"),           # typedef R Name(...)
    re.compile(r"\btypedef\s+std::function<[^;]*>\s*(\w+)\s*;"),
    re.compile(r"\busing\s+(\w+)\s*=\s*[^;{}]*\(\s*\*?\s*\)\s*\("),   # using Name = R (*)(...)
    re.compile(r"\busing\s+(\w+)\s*=\s*std::function\b"),
]
# Words a type pattern may catch that name no procedure type.
NOT_TYPES = {"void", "bool", "char", "int", "short", "long", "unsigned", "signed", "float", "double",
             "const", "auto", "struct", "typename"}
STRUCT = re.compile(r"\bstruct\s+(\w+)\s*(?:final\s*)?\{")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"')


def sources(tree):
    for base, dirs, files in os.walk(tree):
        rel = os.path.relpath(base, tree)
        dirs[:] = [d for d in dirs
                   if not d.startswith(("build", ".")) and not (rel == "." and d == "tests")]
        for name in files:
            if name.endswith((".h", ".cpp", ".c")):
                path = os.path.join(base, name)
                yield os.path.relpath(path, tree), path


def body_at(text, start):
    """The text between the brace before start and its match."""
    depth, i = 1, start
    while depth and i < len(text):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
        i += 1
    return text[start:i - 1], i


def members(body):
    """The data members' declarations of a struct body (nested bodies and
    member functions left out)."""
    flat, depth = [], 0
    for ch in body:
        if ch == "{":
            depth += 1
            flat.append(";")
        elif ch == "}":
            depth -= 1
        elif depth == 0:
            flat.append(ch)
    out = []
    for decl in "".join(flat).split(";"):
        decl = decl.strip()
        if not decl or decl.startswith(("using ", "typedef ", "static ", "friend ", "enum ")):
            continue
        if re.match(r"(public|private|protected)\s*:", decl):
            decl = decl.split(":", 1)[1].strip()
        if not decl:
            continue
        out.append(decl)
    return out


def is_proc(decl, proc_types):
    if re.search(r"\(\s*\*\s*\w+\s*\)\s*\(", decl) or "std::function<" in decl:
        return True
    if "(" in decl and not re.search(r"\(\s*\*", decl):
        return None                                  # a member function: not a member
    words = re.findall(r"\w+", decl.split("=")[0])
    return any(w in proc_types for w in words[:-1])


def arguments(text, start):
    """The top-level arguments of the call whose parenthesis ends at start."""
    out, depth, cur, i = [], 0, "", start
    while i < len(text):
        ch = text[i]
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            if depth == 0:
                break
            depth -= 1
        if ch == "," and depth == 0:
            out.append(cur.strip())
            cur = ""
        else:
            cur += ch
        i += 1
    out.append(cur.strip())
    return out


def main(argv):
    count = "--count" in argv
    args = [a for a in argv if a != "--count"]
    tree = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    texts = {}
    for rel, path in sources(tree):
        with open(path, errors="replace") as f:
            texts[rel] = STRING.sub('""', COMMENT.sub(lambda m: "\n" * m.group(0).count("\n"), f.read()))
    proc_types = set()
    for text in texts.values():
        for pattern in PROC_TYPE:
            proc_types.update(m.group(1) for m in pattern.finditer(text))
    proc_types -= NOT_TYPES
    records = set()
    for text in texts.values():
        for m in STRUCT.finditer(text):
            body, _ = body_at(text, m.end())
            kinds = [is_proc(d, proc_types) for d in members(body)]
            kinds = [k for k in kinds if k is not None]
            if kinds and all(kinds):
                records.add(m.group(1))
    if not records:
        print("0" if count else "", end="\n" if count else "")
        return 0
    names = "|".join(sorted(records, key=len, reverse=True))
    # Record [name] {…} or = {…}, or a temporary Record{…}, with something inside.
    fill = re.compile(r"\b(?:\w+::)*(" + names + r")\b(?:\s+\w+(?:\s*\[\s*\w*\s*\])?)?\s*(?:=\s*)?\{(?!\s*\})")
    # Procedures that take a record as a parameter: a braced argument of
    # theirs (Set…({A, B})) fills one too.
    takes = {}
    param = re.compile(r"\b(\w+)\s*\(([^;{}()]*?\b(?:\w+::)*(" + names + r")\b\s*(?:const\s*)?&?\s*\w*[^;{}()]*)\)\s*(?:const\s*)?;")
    for text in texts.values():
        for m in param.finditer(text):
            takes[m.group(1)] = m.group(3)
    call = re.compile(r"\b(" + "|".join(sorted(takes, key=len, reverse=True)) + r")\s*\(") if takes else None
    found = []
    for rel, text in sorted(texts.items()):
        for m in fill.finditer(text):
            before = text[max(0, m.start() - 8):m.start()]
            if re.search(r"\bstruct\s*$", before):
                continue                                 # the definition itself
            line = text.count("\n", 0, m.start()) + 1
            found.append("%s:%d: %s filled by position" % (rel, line, m.group(1)))
        for m in call.finditer(text) if call else ():
            for argument in arguments(text, m.end()):
                if re.match(r"\{(?!\s*\})", argument):
                    line = text.count("\n", 0, m.start()) + 1
                    found.append("%s:%d: %s filled by position" % (rel, line, takes[m.group(1)]))
    if count:
        print(len(found))
    else:
        for row in found:
            print(row)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
