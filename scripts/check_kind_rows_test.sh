#!/usr/bin/env bash
# Tests that the kind table's own checks fail the build of a table with a
# kind's row missing or two rows out of their places. Copies of
# chart/engine/kind_table.cpp are compiled (-fsyntax-only) with the flags
# the configured build tree (build/, or the one given) gives the table: the
# table as it stands must pass, a copy with one row taken out must fail with
# the size check's message, and a copy with two rows swapped must fail with
# the row check's.
#   check_kind_rows_test.sh [build tree]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=$(cd "${1:-$top/build}" && pwd)
source "$top/scripts/planted_compile.sh"
table=chart/engine/kind_table.cpp

# Each row of the table opens with a line "    Row(k"; the table ends at
# the "};" after them. The bar row (the second) is taken out, or moved
# below the column row (the third).
opener='^    Row\\(k'
cp "$top/$table" "$scratch/whole.cpp"
status=0
compile "$table" "$scratch/whole.cpp" -fsyntax-only || status=$?
report "$([ "$status" -eq 0 ] && echo 1 || echo 0)" "the table as it stands compiles" "$(cat "$scratch/out")"

awk -v opener="$opener" '$0 ~ opener {r++} /^};/ && r {r = 1000} r != 2' "$top/$table" >"$scratch/missing.cpp"
status=0
compile "$table" "$scratch/missing.cpp" -fsyntax-only || status=$?
report "$([ "$status" -eq 1 ] && grep -q "the kind table has one row for each kind" "$scratch/out" && echo 1 || echo 0)" \
  "a table without a kind's row fails to compile (exit $status)" "$(cat "$scratch/out")"

awk -v opener="$opener" '$0 ~ opener {r++; if (r == 4) printf "%s", held} /^};/ && r {r = 1000}
  r == 2 {held = held $0 "\n"; next} {print}' "$top/$table" >"$scratch/swapped.cpp"
status=0
compile "$table" "$scratch/swapped.cpp" -fsyntax-only || status=$?
report "$([ "$status" -eq 1 ] && grep -q "row i of the kind table holds kind i" "$scratch/out" && echo 1 || echo 0)" \
  "a table with two rows swapped fails to compile (exit $status)" "$(cat "$scratch/out")"
exit "$failures"
