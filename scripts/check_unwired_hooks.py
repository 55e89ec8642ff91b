#!/usr/bin/env python3
"""Fails when a hook setter is called only by tests.

A hook setter (Set...Services, Set...Proc, Set...Procs, Set...Hook,
Install... and the like) that the program itself never calls means the
program never reaches the code behind it: only a test that installs the hook
does. A setter that exists so that tests can stand in for a dialog or a
device says so with the words 'seam for tests' in the comment just above its
definition; those are listed apart and pass.

  python3 scripts/check_unwired_hooks.py [root]

Reads every .cpp and .h below root (default: the checkout), leaving out
build folders; tests/ counts as tests. Exits 1 when a setter is unwired.
"""
import os
import re
import sys

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
src, tests = {}, {}
for top, dirs, files in os.walk(root):
    dirs[:] = [d for d in dirs if d != '.git' and not d.startswith('build')]
    for f in files:
        if not f.endswith(('.cpp', '.h', '.cc', '.hpp')):
            continue
        p = os.path.relpath(os.path.join(top, f), root)
        with open(os.path.join(top, f), errors='replace') as handle:
            text = handle.read()
        (tests if p.startswith('tests' + os.sep) else src)[p] = text

setter = re.compile(r'^[\w:<>*& ]*?\b((?:Set|Install)\w*(?:Services|Service|Proc|Procs|Hook|Hooks|Handlers|'
                    r'Callback|Callbacks))\s*\([^;]*\)\s*(?:noexcept\s*)?\{', re.M)
defined = {}
for p, t in sorted(src.items()):
    if p.endswith(('.cpp', '.cc')):
        for m in setter.finditer(t):
            before = t[:m.start()].rstrip().splitlines()[-2:]
            seam = any('seam for tests' in line for line in before)
            defined.setdefault(m.group(1), (p, seam))

unwired, seams = [], []
for name, (where, seam) in sorted(defined.items()):
    call = re.compile(r'\b' + re.escape(name) + r'\s*\(')
    in_src = sum(len(call.findall(t)) for t in src.values())
    # the definition and its declaration count once each
    declared = sum(1 for p, t in src.items() if p.endswith(('.h', '.hpp')) and call.search(t))
    if in_src - 1 - declared <= 0:
        in_tests = sum(len(call.findall(t)) for t in tests.values())
        (seams if seam else unwired).append((name, where, in_tests))

for name, where, n in unwired:
    print(f'{name}  ({where}): never called by the program' + (f'; {n} call(s) in tests' if n else ''))
if seams:
    print('marked "seam for tests" in the comment above them: ' + ', '.join(n for n, _, _ in seams))
print(f'{len(unwired)} of {len(defined)} hook setters are never called by the program'
      + (f' ({len(seams)} more marked as seams for tests)' if seams else ''))
sys.exit(1 if unwired else 0)
