#!/usr/bin/env python3
"""Lists runs of six or more lines that a change repeats from elsewhere.

  python3 scripts/duplicates.py [--change] [--base REV] [--min-lines N] [root]

Reads the C, C++, Java, Python and shell sources git tracks below root (and
the untracked ones it does not ignore). A line is compared with blanks,
comments, lone punctuation and include lines passed over and white space
folded. Without --change every repeated run is listed; with --change only
runs whose lines the change adds against REV (default HEAD) on one side at
least. It reports and always exits 0: a row is a place to look, not a
verdict; fold real duplication into one place.
"""
import argparse
import os
import re
import subprocess
import sys

SOURCES = ('.c', '.cc', '.cpp', '.h', '.hpp', '.java', '.py', '.sh')
SKIP = re.compile(r'^(\s*|[{}()\[\];,]+|#\s*include\b.*|import\b.*|//.*|#(?!\w).*|/\*.*|\*.*)$')


def git(root, *args):
    return subprocess.run(['git', '-C', root, *args], check=True, capture_output=True, text=True).stdout


def files_of(root):
    listed = git(root, 'ls-files', '--cached', '--others', '--exclude-standard').splitlines()
    return [p for p in listed if p.endswith(SOURCES) and os.path.isfile(os.path.join(root, p))]


def added_lines(root, base):
    """The line numbers each file's change adds against base."""
    added = {}
    diff = git(root, 'diff', '--unified=0', '--no-color', base, '--')
    current = None
    for line in diff.splitlines():
        if line.startswith('+++ '):
            current = line[6:] if line.startswith('+++ b/') else None
        elif line.startswith('@@') and current:
            m = re.search(r'\+(\d+)(?:,(\d+))?', line)
            start, count = int(m.group(1)), int(m.group(2) or 1)
            added.setdefault(current, set()).update(range(start, start + count))
    for p in git(root, 'ls-files', '--others', '--exclude-standard').splitlines():
        added[p] = None  # every line
    return added


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--change', action='store_true')
    ap.add_argument('--base', default='HEAD')
    ap.add_argument('--min-lines', type=int, default=6)
    ap.add_argument('root', nargs='?', default='.')
    a = ap.parse_args()
    n = max(2, a.min_lines)
    added = added_lines(a.root, a.base) if a.change else None
    kept = {}  # path -> [(line number, folded text)]
    for p in files_of(a.root):
        with open(os.path.join(a.root, p), errors='replace') as f:
            rows = [(i + 1, ' '.join(l.split())) for i, l in enumerate(f)]
        kept[p] = [(i, t) for i, t in rows if not SKIP.match(t)]
    places = {}
    for p, rows in kept.items():
        for k in range(len(rows) - n + 1):
            places.setdefault(tuple(t for _, t in rows[k:k + n]), []).append((p, rows[k][0], rows[k + n - 1][0], k))

    def is_added(place):
        if added is None:
            return True
        lines = added.get(place[0], set())
        return lines is None or all(i in lines for i in range(place[1], place[2] + 1))

    pairs = set()
    for where in places.values():
        if len(where) < 2 or len(where) > 8:
            continue
        for x in where:
            for y in where:
                if x < y and (is_added(x) or is_added(y)):
                    pairs.add((x[0], y[0], x[3], y[3], x[1], y[1]))
    # Neighbouring windows of one long run are one pair: keep its first.
    shown = []
    for px, py, kx, ky, lx, ly in sorted(pairs):
        if not any(q[:4] == (px, py, kx - 1, ky - 1) for q in pairs):
            shown.append(f'{px}:{lx} ~ {py}:{ly}')
    print(f'{len(shown)} repeated runs of {n} or more lines in {len(kept)} files' if shown
          else f'no duplicates in {len(kept)} files')
    for row in shown[:40]:
        print(row)
    return 0


if __name__ == '__main__':
    sys.exit(main())
