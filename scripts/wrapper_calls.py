#!/usr/bin/env python3
"""Counts the calls made through services records whose caller could call
the function directly.

A services record is a struct, declared in a header outside tests/, with
procedure-pointer fields. Its installers fill it field by field
(`services.field = Function;`). A call site is `CallEntry…(record,
&Record::field, …)` or `….field(…)` on a value of the record's type. A
call site could be direct when every function the program's installers put
in that field is declared in a header of the caller's own folder or of a
folder below it in the layer order (QP_FOLDERS in the top-level
CMakeLists.txt, bottom first), so the caller could include it.

Usage: wrapper_calls.py [--list] [--check] [tree]
Prints "direct: N of M call sites (K of them in the callee's own folder)"
(and with --list first one line a direct site: "file:line Record::field ->
Function (folder of its header, or same folder)"). Functions are matched by
name, so a name two folders declare may count a site wrongly; read the list
before converting. Exits 0, except with --check: then a direct site of a
record named neither in SEAMS nor in PENDING below fails (exit 1), and so
does a PENDING row whose record has no direct site left (remove the row).
"""
import os
import re
import sys

args = [a for a in sys.argv[1:] if not a.startswith("--")]
listing = "--list" in sys.argv[1:]
checking = "--check" in sys.argv[1:]

# Records whose entries stand between a caller and a function it could
# name, on purpose.
SEAMS = {
    "ModuleProcs": "the display module's procedures, looked up in the module opened at run time",
    "SorterTracking": "the clock and the mouse a sorter drag reads: seam for tests",
    "ChartBuildSteps": "the kinds' script steps: seam for tests, whose fixtures build a kind without its script",
    "ExternalRequestServices": "the request's NewChart: seam for tests, which stand in for the whole chart chain",
}
# Records with direct-callable sites still to be made direct calls (each
# still has tests that stand in through it).
PENDING = {
}
tree = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
os.chdir(tree)

text = open("CMakeLists.txt").read()
block = re.search(r"^set\(QP_FOLDERS\n(.*?)^\)", text, re.M | re.S).group(1)
folders = [line.split()[0] for line in block.splitlines() if line.strip()]
rank = {f: i for i, f in enumerate(folders)}


def owner(path):
    best = ""
    for f in folders:
        if path.startswith(f + "/") and len(f) > len(best):
            best = f
    return best


sources = []
for top, dirs, files in os.walk("."):
    dirs[:] = [d for d in dirs if not d.startswith(("build", ".git")) and not (top == "." and d == "tests")]
    for name in files:
        if name.endswith((".cpp", ".h")):
            path = os.path.relpath(os.path.join(top, name))
            if owner(path):
                sources.append(path)
texts = {p: open(p, errors="replace").read() for p in sources}

# Records: struct Name { … Answer (*field)(…); … };
records = {}
for path, body in texts.items():
    if not path.endswith(".h"):
        continue
    for m in re.finditer(r"^\s*struct (\w+) \{(.*?)^\s*\};", body, re.M | re.S):
        fields = set(re.findall(r"\(\*(\w+)\)\s*\(", m.group(2)))
        if fields:
            records[m.group(1)] = fields

# Functions declared in headers: name -> folders of those headers.
declared = {}
for path, body in texts.items():
    if path.endswith(".h"):
        for name in set(re.findall(r"^[A-Za-z][\w:<>,\*& ]*?[\s\*&](\w+)\(", body, re.M)):
            declared.setdefault(name, set()).add(owner(path))

record_names = "|".join(sorted(records, key=len, reverse=True))
declaration = re.compile(r"\b(?:const\s+)?(" + record_names + r")\s*[&\*]?\s+(\w+)\s*[;=\{\(,\)]")
getter = re.compile(r"^[^\n;]*\b(?:const\s+)?(" + record_names + r")\s*[&\*]?\s+(\w+)\s*\(\s*\)", re.M)


def typed_names(body):
    """Names of values of a record's type in one file: variables, parameters and getters."""
    names = {}
    for m in declaration.finditer(body):
        names.setdefault(m.group(2), set()).add(m.group(1))
    return names


getters = {}
for body in texts.values():
    for m in getter.finditer(body):
        getters.setdefault(m.group(2), set()).add(m.group(1))

# Installed functions: (record, field) -> functions.
installed = {}
for path, body in texts.items():
    if not path.endswith(".cpp"):
        continue
    names = typed_names(body)
    for m in re.finditer(r"\b(\w+)(?:\.|->)(\w+)\s*=\s*&?([A-Za-z_][\w:]*)\s*;", body):
        var, field, fn = m.groups()
        if fn in ("nullptr", "NULL", "true", "false"):
            continue
        for rec in names.get(var, ()):
            if field in records[rec]:
                installed.setdefault((rec, field), set()).add(fn.split("::")[-1])

total = direct = same = 0
rows = []
# Any call that names an entry: CallEntry…(record, &Record::field, …) and the
# records' named wrappers (CallNotebook(&NotebookServices::field, …),
# CallNotebookOr(fallback, &…), HasNotebook(&…)); a fallback may hold one
# level of parentheses (CallDataSheetOr(int16_t(-1), &…)).
entry = re.compile(r"\b\w+\(\s*(?:(?:[^;()]|\([^;()]*\))*?,\s*)?&(\w+)::(\w+)\b")
member = re.compile(r"\b(\w+)(\(\))?(?:\.|->)(\w+)\s*\(")
for path, body in texts.items():
    if not path.endswith(".cpp"):
        continue
    names = typed_names(body)
    sites = []
    for m in entry.finditer(body):
        if m.group(1) in records and m.group(2) in records[m.group(1)]:
            sites.append((m.start(), m.group(1), m.group(2)))
    for m in member.finditer(body):
        base, call, field = m.groups()
        types = getters.get(base, set()) if call else names.get(base, set())
        for rec in types:
            if field in records[rec]:
                sites.append((m.start(), rec, field))
                break
    here = owner(path)
    for at, rec, field in sites:
        total += 1
        fns = installed.get((rec, field), set())
        if not fns:
            continue
        reach = [(fn, f) for fn in fns for f in declared.get(fn, ()) if rank[f] <= rank[here]]
        if len({fn for fn, _ in reach}) == len(fns):
            direct += 1
            # In its own folder a record may stand between two files that
            # include each other; a direct call would close that cycle.
            inside = all(f == here for _, f in reach)
            same += inside
            line = body.count("\n", 0, at) + 1
            where = "same folder" if inside else reach[0][1]
            rows.append((rec, f"{path}:{line} {rec}::{field} -> {', '.join(sorted(fns))} ({where})"))

if listing:
    print("\n".join(sorted(text for _, text in rows)))
print(f"direct: {direct} of {total} call sites ({same} of them in the callee's own folder)")
if checking:
    seen = {rec for rec, _ in rows}
    failed = False
    for rec, text in sorted(rows, key=lambda row: row[1]):
        if rec not in SEAMS and rec not in PENDING:
            print(f"could call directly: {text}")
            failed = True
    for rec in sorted(PENDING):
        if rec in records and rec not in seen:
            print(f"no direct site left: remove {rec} from PENDING")
            failed = True
    sys.exit(1 if failed else 0)
