#!/usr/bin/env bash
# Checks that no symbol of the program is defined twice. Every static library
# of the folders in QP_FOLDERS (the lib*.a the build leaves in each listed
# folder and the folders below it) and the objects of every other target
# built there are read with nm. A strong definition (text, data, read-only
# data, bss; not a weak, inline or template instance, nor a file's own local
# symbol) may stand in only one object of all the libraries together; a program's own objects
# count with the libraries (and not with another program's). The objects of
# a module or an object library are a link of their own and count only
# among themselves: the desktop module builds the backend's sources again,
# and the program's loader of it stands in for the backend's procedures.
#
# The linker does not say when two objects of the libraries define one
# symbol: it takes the first object that answers an undefined name and
# never pulls in the other, so the second definition is dead code that
# callers including its header still believe they reach. The tests' own
# libraries (tests/, qp_test_main) stand outside the listed folders.
#
# Usage: check_symbols.sh <build dir>
# Prints each twin as "duplicate definition of <name> (<mangled>)" with the
# objects that define it, each as library[member] or target.dir/object
# relative to the build dir, and exits 1 when there is any.
set -euo pipefail
build=${1:?usage: check_symbols.sh <build dir>}
build=$(cd "$build" && pwd)
source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
[ -n "$source" ] && [ -f "$source/CMakeLists.txt" ] ||
  { echo "check_symbols: $build is not a configured build dir" >&2; exit 2; }
folders=$(sed -n '/^set(QP_FOLDERS/,/^)/p' "$source/CMakeLists.txt" | sed '1d;$d' | awk '{print $1}')
[ -n "$folders" ] || { echo "check_symbols: no QP_FOLDERS in $source/CMakeLists.txt" >&2; exit 2; }
cd "$build"

# The programs, by the link rules Ninja writes for them.
programs=" $(grep -o ': CXX_EXECUTABLE_LINKER__[^ ]*' build.ninja 2>/dev/null |
  sed 's/.*LINKER__//; s/_[A-Za-z]*$//' | tr '\n' ' ')"

# The paths read from standard input that lie in a listed folder (or a
# folder below one, such as tools/rezc); the tests' and the top's do not.
listed() {
  awk -v list="$folders" 'BEGIN { n = split(list, f, "\n") }
    { for (i = 1; i <= n; i++) if (index($0, f[i] "/") == 1) { print; next } }'
}

# Each input as "unit<TAB>file": unit "lib" for a library, "program:<target>"
# for a program's objects, "own:<target>" for another target's.
inputs=$(
  find . -path ./tests -prune -o -name 'lib*.a' -printf '%P\n' | listed | sed 's/^/lib\t/'
  find . -path ./tests -prune -o -type d -path '*/CMakeFiles/*.dir' -printf '%P\n' -prune | listed |
    while IFS= read -r target; do
      name=$(basename "$target" .dir)
      [ -e "$(dirname "$(dirname "$target")")/lib$name.a" ] && continue  # its objects are in the library
      kind=own
      case "$programs" in *" $name "*) kind=program ;; esac
      find "$target" -name '*.o' -printf "$kind:$name\t%p\n"
    done | sed 's|\t\./|\t|')
inputs=$(sort <<<"$inputs")
[ -n "$inputs" ] || { echo "check_symbols: nothing built in $build" >&2; exit 2; }

# nm -A -P prints "file[member]: name type value size" (or "file: name ...");
# a mangled name holds neither a space nor ": ", so the last ": " ends the
# place. Only the strong global types are kept.
twins=$(cut -f2 <<<"$inputs" | tr '\n' '\0' | xargs -0 nm -A -P --defined-only --no-sort |
  awk -v list="$inputs" '
    BEGIN {
      n = split(list, lines, "\n")
      for (i = 1; i <= n; i++) {
        split(lines[i], f, "\t")
        unit[f[2]] = f[1]
      }
    }
    {
      rest = $0
      sub(/^.*: /, "", rest)
      place = substr($0, 1, length($0) - length(rest) - 2)
      split(rest, f, " ")
      if (f[2] !~ /^[TDBRGSC]$/) next
      file = place; sub(/\[[^]]*\]$/, "", file)
      u = unit[file]
      key = f[1]
      count[key]++
      places[key, count[key]] = place
      units[key, count[key]] = u
    }
    END {
      for (key in count) {
        if (count[key] < 2) continue
        libs = 0; delete per
        for (i = 1; i <= count[key]; i++)
          if (units[key, i] == "lib") libs++; else per[units[key, i]]++
        bad = libs >= 2
        for (p in per) if (per[p] + (p ~ /^program:/ ? libs : 0) >= 2) bad = 1
        if (!bad) continue
        out = key
        for (i = 1; i <= count[key]; i++) out = out "\t" places[key, i]
        print out
      }
    }' | sort)
[ -z "$twins" ] && exit 0
names=$(cut -f1 <<<"$twins" | c++filt)
paste <(printf '%s\n' "$names") <(printf '%s\n' "$twins") |
  awk -F'\t' '{
    printf "duplicate definition of %s (%s):\n", $1, $2
    for (i = 3; i <= NF; i++) printf "  %s\n", $i
  }'
exit 1
