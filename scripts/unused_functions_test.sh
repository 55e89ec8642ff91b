#!/usr/bin/env bash
# Tests unused_functions.py --check on a tiny build of its own: one listed
# folder (low) whose library defines a function the program calls, one only
# a test calls and one nothing calls, each kept by a row of the list. Then a
# planted function nothing calls, one only a test calls, a stale row, and an
# only-tests function outside the checked folders.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
src=$tree/src build=$tree/build list=$tree/list.txt
source "$here/self_test.sh"
check() { python3 "$here/unused_functions.py" "$build" --check "$list"; }
# library <folder> <C++ source>: the folder's source and its built library.
library() {
  mkdir -p "$src/$1" "$build/$1"
  printf '%s\n' "$2" >"$src/$1/$1.cpp"
  c++ -std=c++17 -O0 -x c++ -c "$src/$1/$1.cpp" -o "$tree/$1.o"
  rm -f "$build/$1/lib$1.a"
  ar qc "$build/$1/lib$1.a" "$tree/$1.o"
}
mkdir -p "$src/tests/low" "$src/tests/app" "$build"
printf 'set(QP_FOLDERS\n  low\n  high\n)\n' >"$src/CMakeLists.txt"
printf 'CMAKE_HOME_DIRECTORY:INTERNAL=%s\n' "$src" >"$build/CMakeCache.txt"
base='int Used(int x) {
  return x + 1;
}
int Seam(int x) {
  return x;
}
int Offered(int x) {
  return x * 2;
}'
library low "$base"
library high 'int Used(int x);
int Run() {
  return Used(1);
}'
# The program's main, outside the libraries, calls into them.
printf 'int Run();\nint main() { return Run(); }\n' >"$src/high/main.cpp"
printf 'int Seam(int x);\nint T() { return Seam(1); }\n' >"$src/tests/low/low_test.cpp"
cat >"$list" <<'LIST'
# planted
folder: low
Seam      low/low.cpp   seam for tests: what a test sets
Offered   low/low.cpp   offered by the planted interface, used by nothing
LIST
expect 0 "a seam and an offered function, each with its row, pass" \
  "1 functions nothing calls, 1 only tests call (1 in the checked folders); 2 kept by the list"

library low "$base
"'int Forgotten(int x) {
  return x - 1;
}
int Tested(int x) {
  return -x;
}'
printf 'int Seam(int x);\nint Tested(int x);\nint T() { return Seam(1) + Tested(2); }\n' >"$src/tests/low/low_test.cpp"
expect 1 "a function nothing calls and one only a test calls fail without a row" \
  "Forgotten  (low/low.cpp:10): nothing calls it, and the list does not name it" \
  "Tested  (low/low.cpp:13): only tests call it, and the list does not name it"

printf 'Forgotten low/low.cpp  offered by the planted interface, used by nothing\nTested low/low.cpp  seam for tests: planted\n' >>"$list"
library high 'int Used(int x);
int Offered(int x);
int Run() {
  return Used(1) + Offered(2);
}'
expect 1 "a row whose function the program now calls fails" \
  "Offered  (low/low.cpp): listed, but the program calls it or it is gone"

library high 'int Used(int x);
int Run() {
  return Used(1);
}
int HighTested(int x) {
  return x;
}'
printf 'int HighTested(int x);\nint U() { return HighTested(1); }\n' >"$src/tests/low/high_test.cpp"
expect 0 "a function only tests call outside the checked folders passes" "3 only tests call (2 in the checked folders)"

printf 'int HighTested(int x);\nvoid Read() { (void)&HighTested; }\n' >"$src/tests/app/startup_check_test.cpp"
sed -i 's/^folder: low$/folder: low\nfolder: high/' "$list"
expect 0 "a function only tests call that the start-up check reads passes without a row" \
  "1 read by the start-up check"
exit "$failures"
