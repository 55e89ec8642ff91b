#!/usr/bin/env bash
# Checks that every #include "…" of the sources outside tests/ reaches only
# its own folder or a folder below it in the layer order: the order of
# QP_FOLDERS in the top-level CMakeLists.txt, bottom first. A file belongs to
# the longest listed folder its path starts with. Folders of one top-level
# folder must stand together in the order, so the top-level folders are
# layered too.
#
# Usage: check_layers.sh [tree]   (default: the checkout this script is in)
# Prints each upward include as "file: includes header (folder above folder)"
# and exits 1 when there is any.
set -euo pipefail
tree=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
cd "$tree"
folders=$(sed -n '/^set(QP_FOLDERS/,/^)/p' CMakeLists.txt | sed '1d;$d' | awk '{print $1}')
[ -n "$folders" ] || { echo "check_layers: no QP_FOLDERS in $tree/CMakeLists.txt" >&2; exit 2; }
find . -path ./tests -prune -o -path './build*' -prune -o -path ./.git -prune -o \
     -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print |
  sed 's|^\./||' | sort |
  xargs -r grep -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"]+"' |
  awk -v list="$folders" '
    BEGIN {
      n = split(list, f, "\n")
      for (i = 1; i <= n; i++) {
        rank[f[i]] = i
        top = f[i]; sub(/\/.*/, "", top)
        if (top in last && last[top] != i - 1) {
          printf "QP_FOLDERS: %s stands apart from the rest of %s/\n", f[i], top
          bad = 1
        }
        last[top] = i
      }
    }
    function owner(path,   i, best) {
      best = ""
      for (i = 1; i <= n; i++)
        if (index(path, f[i] "/") == 1 && length(f[i]) > length(best)) best = f[i]
      return best
    }
    {
      file = $0; sub(/:.*/, "", file)
      header = $0; sub(/^[^"]*"/, "", header); sub(/".*/, "", header)
      if (header !~ /\//) next          # a header beside the file
      from = owner(file); to = owner(header)
      if (from == "" || to == "" || from == to) next
      if (rank[to] > rank[from]) {
        printf "%s: includes %s (%s is above %s)\n", file, header, to, from
        bad = 1
      }
    }
    END { exit bad }'
