#!/usr/bin/env bash
# Tests include_cycles.sh on a tiny folder of its own: a .cpp and its .h are
# one node, includes written with the folder or beside the file both count,
# subfolders and other folders do not, and the cycles come largest first.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
source "$here/self_test.sh"
check() { bash "$here/include_cycles.sh" f "$tree"; }
mkdir -p "$tree/f/sub" "$tree/g"
printf '#pragma once\n' >"$tree/f/a.h"
printf '#include "f/a.h"\n#include "f/b.h"\n' >"$tree/f/a.cpp"
printf '#pragma once\n#include "g/other.h"\n#include "f/sub/s.h"\n' >"$tree/f/b.h"
printf '#include "f/b.h"\n' >"$tree/f/b.cpp"
printf '#include "f/a.h"\n' >"$tree/f/sub/s.h"
expect_output "a folder without a cycle" "largest: 0"

printf '#include "f/b.h"\n#include "a.h"\n' >"$tree/f/b.cpp"     # a.cpp > b.h, b.cpp > a.h
expect_output "a .cpp and its .h make one node" "2: a b
largest: 2"

printf '#pragma once\n#include "f/d.h"\n' >"$tree/f/c.h"
printf '#pragma once\n#include "f/e.h"\n' >"$tree/f/d.h"
printf '#include "f/e.h"\n#include "f/c.h"\n' >"$tree/f/e.cpp"
expect_output "cycles largest first, each sorted" "3: c d e
2: a b
largest: 3"
exit "$failures"
