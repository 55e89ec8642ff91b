#!/usr/bin/env bash
# Tests check_symbols.sh on a tiny build of its own: two listed folders (a,
# b) with a library each, two programs in b, and a test library under
# tests/. First only symbols that may repeat (inline, template, local, each
# program's main), then a function planted twice in one library, a variable
# in two libraries (one in a folder below b) and a program's object defining
# a library's procedure.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
src=$tree/src build=$tree/build
source "$here/self_test.sh"
check() { bash "$here/check_symbols.sh" "$build"; }
object() {  # object <file.o> <C++ source>
  mkdir -p "$(dirname "$1")"
  printf '%s\n' "$2" | c++ -std=c++17 -O0 -x c++ -c - -o "$1"
}
library() {  # library <lib.a> <objects...>
  local lib=$1
  shift
  rm -f "$lib"
  ar qc "$lib" "$@"
}
mkdir -p "$src" "$build/a" "$build/b" "$build/tests"
printf 'set(QP_FOLDERS\n  a\n  b\n)\n' >"$src/CMakeLists.txt"
printf 'CMAKE_HOME_DIRECTORY:INTERNAL=%s\n' "$src" >"$build/CMakeCache.txt"
printf 'build b/prog: CXX_EXECUTABLE_LINKER__prog_Release b/CMakeFiles/prog.dir/main.o\n' >"$build/build.ninja"
printf 'build b/tool: CXX_EXECUTABLE_LINKER__tool_Release b/CMakeFiles/tool.dir/main.o\n' >>"$build/build.ninja"
shared='inline int Shared(int x) { return x + 1; }
template <typename T> T Twice(T x) { return x + x; }
static int Local() { return 2; }
namespace { int hidden = 3; }'
object "$tree/one.o" "$shared
int One() { return Shared(Twice(1)) + Local() + hidden; }"
object "$tree/two.o" "$shared
int Two() { return Shared(Twice(2)) + Local() + hidden; }"
object "$tree/twin.o" 'int Twin(int x) { return x; }'
object "$tree/twin_again.o" 'int Twin(int x) { return -x; }'
object "$build/b/CMakeFiles/prog.dir/main.o" 'int Two(); int main() { return Two(); }'
object "$build/b/CMakeFiles/tool.dir/main.o" 'int main() { return 0; }'
library "$build/a/liba.a" "$tree/one.o"
library "$build/b/libb.a" "$tree/two.o"
library "$build/tests/libfake.a" "$tree/twin.o" "$tree/twin_again.o"
expect 0 "inline, template, local and each program's main may repeat; tests/ is not read"

library "$build/a/liba.a" "$tree/one.o" "$tree/twin.o" "$tree/twin_again.o"
expect 1 "a function defined in two objects of one library fails, naming both and the symbol" \
  "duplicate definition of Twin(int) (_Z4Twini):" "  a/liba.a[twin.o]" "  a/liba.a[twin_again.o]"
library "$build/a/liba.a" "$tree/one.o"

object "$tree/count.o" 'int gCount = 1;'
object "$tree/count_again.o" 'int gCount;'
library "$build/a/liba.a" "$tree/one.o" "$tree/count.o"
mkdir -p "$build/b/inner"
library "$build/b/inner/libinner.a" "$tree/count_again.o"
expect 1 "a variable defined in two libraries fails, one of them in a folder below a listed one" \
  "duplicate definition of gCount (gCount):" "  a/liba.a[count.o]" "  b/inner/libinner.a[count_again.o]"
library "$build/a/liba.a" "$tree/one.o"
rm "$build/b/inner/libinner.a"

object "$build/b/CMakeFiles/prog.dir/main.o" 'int One() { return 0; } int main() { return One(); }'
expect 1 "a program's object defining a library's procedure fails" \
  "duplicate definition of One() (_Z3Onev):" "  a/liba.a[one.o]" "  b/CMakeFiles/prog.dir/main.o"
exit "$failures"
