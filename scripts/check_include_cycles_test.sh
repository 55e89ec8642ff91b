#!/usr/bin/env bash
# Tests check_include_cycles.sh on a tiny tree of its own: a cycle at its
# bound passes, one file more fails, a folder the table leaves out may have
# no cycle, a cycle below its bound passes with a note, and a table row for
# a folder that is not one fails the check itself.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
source "$here/self_test.sh"
check() { bash "$here/check_include_cycles.sh" "$tree"; }
mkdir -p "$tree/f" "$tree/g" "$tree/scripts"
printf 'set(QP_FOLDERS\n  f\n  g\n)\n' >"$tree/CMakeLists.txt"
printf '#include "f/b.h"\n' >"$tree/f/a.h"
printf '#include "f/a.h"\n' >"$tree/f/b.h"
printf '#include "g/c.h"\n' >"$tree/g/c.cpp"
printf '# folder bound\nf 2  # a and b\n' >"$tree/scripts/include_cycle_bounds.txt"
expect 0 "a cycle at its bound passes"

printf '#include "f/c.h"\n' >"$tree/f/b.h"
printf '#include "f/a.h"\n' >"$tree/f/c.h"
expect 1 "a cycle past its bound fails" "f: a cycle of 3 files, bound 2" "3: a b c"

printf '#include "f/a.h"\n' >"$tree/f/b.h"
rm "$tree/f/c.h"
printf '#include "g/e.h"\n' >"$tree/g/d.h"
printf '#include "g/d.h"\n' >"$tree/g/e.h"
expect 1 "a folder the table leaves out may have no cycle" "g: a cycle of 2 files, bound 0"

rm "$tree/g/e.h"
printf 'f 3\n' >"$tree/scripts/include_cycle_bounds.txt"
expect 0 "a cycle below its bound passes and says so" "f: largest cycle 2 files, below its bound 3"

printf 'f 2\nh 1\n' >"$tree/scripts/include_cycle_bounds.txt"
expect 2 "a row for no folder stops the check" "names h, not a folder"
exit "$failures"
