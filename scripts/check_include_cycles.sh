#!/usr/bin/env bash
# Checks that no folder's include cycles grow: for every folder of
# QP_FOLDERS in the top-level CMakeLists.txt, the largest cycle that
# include_cycles.sh finds among its files may have at most as many files as
# scripts/include_cycle_bounds.txt allows it, and a folder the table does
# not name may have none. A folder whose largest cycle shrank below its
# bound is named too, so that the bound can follow it down.
#
# Usage: check_include_cycles.sh [tree]   (default: the checkout this script is in)
# Prints "folder: a cycle of N files, bound B" for each folder over its
# bound, and exits 1 when there is any.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tree=${1:-$(cd "$here/.." && pwd)}
table="$tree/scripts/include_cycle_bounds.txt"
[ -f "$table" ] || { echo "check_include_cycles: no $table" >&2; exit 2; }
folders=$(sed -n '/^set(QP_FOLDERS/,/^)/p' "$tree/CMakeLists.txt" | sed '1d;$d' | awk '{print $1}')
[ -n "$folders" ] || { echo "check_include_cycles: no QP_FOLDERS in $tree/CMakeLists.txt" >&2; exit 2; }
declare -A bound
while read -r folder limit _; do
  [ -n "$folder" ] && [ "${folder:0:1}" != "#" ] || continue
  [[ $limit =~ ^[0-9]+$ ]] || { echo "check_include_cycles: $table: no bound for $folder" >&2; exit 2; }
  bound[$folder]=$limit
done <"$table"
for folder in "${!bound[@]}"; do
  grep -qxF -- "$folder" <<<"$folders" || { echo "check_include_cycles: $table names $folder, not a folder of QP_FOLDERS" >&2; exit 2; }
done
over=0
for folder in $folders; do
  [ -d "$tree/$folder" ] || continue
  largest=$(bash "$here/include_cycles.sh" "$folder" "$tree" | sed -n 's/^largest: //p')
  limit=${bound[$folder]:-0}
  if [ "$largest" -gt "$limit" ]; then
    echo "$folder: a cycle of $largest files, bound $limit"
    bash "$here/include_cycles.sh" "$folder" "$tree" | sed '$d' | sed 's/^/    /'
    over=1
  elif [ "$largest" -lt "$limit" ]; then
    echo "$folder: largest cycle $largest files, below its bound $limit (lower it)"
  fi
done
exit "$over"
