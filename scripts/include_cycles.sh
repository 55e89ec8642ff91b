#!/usr/bin/env bash
# Prints the include cycles among the files of one folder: the strongly
# connected components of the graph of #include "…" between its sources,
# where a .cpp and the .h of the same name are one node. Only the files
# directly in the folder count, not those of its subfolders.
#
# Usage: include_cycles.sh [--edges] folder [tree]
#   folder   a folder of the tree, e.g. drawing/window
#   tree     the checkout (default: the one this script is in)
#   --edges  also print, under each cycle, the includes that stay inside it
#
# Prints one line a cycle, largest first, "N: node node …", then a line
# "largest: N" (0 when the folder has no cycle). Exits 0.
set -euo pipefail
edges=0
if [ "${1:-}" = --edges ]; then edges=1; shift; fi
folder=${1:?usage: include_cycles.sh [--edges] folder [tree]}
folder=${folder%/}
tree=${2:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
cd "$tree"
[ -d "$folder" ] || { echo "include_cycles: no folder $folder in $tree" >&2; exit 2; }

find "$folder" -maxdepth 1 -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort |
  xargs -r grep -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"]+"' |
  awk -v folder="$folder" -v show_edges="$edges" '
    function node(path) {
      sub(/.*\//, "", path); sub(/\.(cpp|h)$/, "", path); return path
    }
    {
      file = $0; sub(/:.*/, "", file)
      header = $0; sub(/^[^"]*"/, "", header); sub(/".*/, "", header)
      if (index(header, folder "/") == 1) header = substr(header, length(folder) + 2)
      if (header ~ /\// || header !~ /\.h$/) next
      from = node(file); to = node(header)
      nodes[from] = 1
      if (from == to || (from SUBSEP to) in edge) next
      edge[from, to] = 1
      out[from] = out[from] " " to
    }
    # Tarjan: index, lowest reachable index, and the stack of open nodes.
    function visit(v,   list, k, i, w, members, size) {
      idx[v] = low[v] = ++counter
      stack[++top] = v; onstack[v] = 1
      k = split(out[v], list, " ")
      for (i = 1; i <= k; i++) {
        w = list[i]
        if (!(w in nodes)) continue        # a header with no file here
        if (!(w in idx)) { visit(w); if (low[w] < low[v]) low[v] = low[w] }
        else if (onstack[w] && idx[w] < low[v]) low[v] = idx[w]
      }
      if (low[v] == idx[v]) {
        members = ""; size = 0
        do { w = stack[top--]; onstack[w] = 0; members = w " " members; size++ } while (w != v)
        if (size > 1) { ncycles++; csize[ncycles] = size; cmembers[ncycles] = members }
      }
    }
    END {
      for (v in nodes) if (!(v in idx)) visit(v)
      largest = 0
      for (i = 1; i <= ncycles; i++) order[i] = i
      for (i = 1; i <= ncycles; i++)          # largest first, then by name
        for (j = i + 1; j <= ncycles; j++)
          if (csize[order[j]] > csize[order[i]] ||
              (csize[order[j]] == csize[order[i]] && cmembers[order[j]] < cmembers[order[i]])) {
            t = order[i]; order[i] = order[j]; order[j] = t
          }
      for (i = 1; i <= ncycles; i++) {
        c = order[i]
        if (csize[c] > largest) largest = csize[c]
        k = split(cmembers[c], m, " ")
        for (a = 1; a <= k; a++)               # members sorted by name
          for (b = a + 1; b <= k; b++) if (m[b] < m[a]) { t = m[a]; m[a] = m[b]; m[b] = t }
        line = csize[c] ":"
        for (a = 1; a <= k; a++) { line = line " " m[a]; inside[m[a]] = c }
        print line
        if (show_edges)
          for (a = 1; a <= k; a++) {
            n = split(out[m[a]], list, " ")
            for (b = 1; b <= n; b++)
              if (list[b] in inside && inside[list[b]] == c) print "    " m[a] " -> " list[b]
          }
      }
      print "largest: " largest
    }'
