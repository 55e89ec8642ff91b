#!/usr/bin/env bash
# Tests check_record_writers.py on a tiny tree of its own: a services record
# filled by its one installer (through a variable, a pointer and a getter's
# reference), a record kept by key written in two files, and a test that
# writes as it likes; then a second writer planted in each form in turn, a
# record still pending, and the start-up check's list of entries.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
source "$here/self_test.sh"
pending=()
check() { python3 "$here/check_record_writers.py" "$tree" ${pending[@]+--pending "${pending[@]}"}; }
mkdir -p "$tree/low" "$tree/high" "$tree/tests/high"
cat >"$tree/low/services.h" <<'CODE'
#pragma once
typedef int (*CountProc)(int);
struct FooServices {
  void (*draw)(int what);
  CountProc count;
};
void SetFooServices(const FooServices* services);
FooServices& MutableFoo();
struct RowEntry {
  void (*draw)(int what);
};
void SetRowEntry(int kind, const RowEntry* entry);
struct Pair {
  int count;
};
CODE
cat >"$tree/high/install.cpp" <<'CODE'
#include "low/services.h"
void Draw(int);
int Count(int);
void InstallFoo() {
  FooServices services{};
  services.draw = Draw;
  FooServices* same = &services;
  same->count = Count;
  MutableFoo().draw = Draw;
  SetFooServices(&services);
  static RowEntry row{};
  row.draw = Draw;
  SetRowEntry(1, &row);
}
CODE
cat >"$tree/high/other.cpp" <<'CODE'
#include "low/services.h"
void Draw(int);
void InstallOther() {
  static RowEntry row{};  // a row of its own key
  row.draw = Draw;
  SetRowEntry(2, &row);
  Pair pair{};
  pair.count = 2;         // a data record
  FooServices copy{};
  if (copy.count == nullptr) {}
}
CODE
printf '#include "low/services.h"\nvoid T() { FooServices s{}; s.draw = nullptr; }\n' \
  >"$tree/tests/high/install_test.cpp"   # tests may set stand-ins as they like
expect 0 "one installer, keyed rows, data records, reads and tests pass"

plant() {  # plant <description> <body of a function>
  printf '#include "low/services.h"\nvoid Draw(int);\nvoid Patch() {\n%s\n}\n' "$2" >"$tree/high/planted.cpp"
  expect 1 "$1" "FooServices written by 2 files" "high/install.cpp:6" "high/planted.cpp:4"
  rm "$tree/high/planted.cpp"
}
plant "a second file patching a copy fails" '  FooServices s = FooServices{}; s.draw = Draw; SetFooServices(&s);'
plant "a second file writing through a pointer fails" '  static FooServices s{}; FooServices *p = &s; p->count = nullptr;'
plant "a second file writing through the getter fails" '  MutableFoo().count = nullptr;'
plant "a namespaced record fails" '  static low::FooServices s{}; s.draw = Draw;'

# A record still being gathered passes with two writers, and fails once it
# has one.
printf '#include "low/services.h"\nvoid Patch() { MutableFoo().count = nullptr; }\n' >"$tree/high/planted.cpp"
pending=(FooServices)
expect 0 "a pending record may have two writers"
rm "$tree/high/planted.cpp"
expect 1 "a pending record with one writer fails" "FooServices has one writer now"
pending=()

# The start-up check names a record: it must read every entry.
mkdir -p "$tree/tests/app"
printf 'void Read() {\n  Add("FooServices", {F(draw)});\n}\n' >"$tree/tests/app/startup_check_test.cpp"
expect 1 "an entry the start-up check leaves out fails" "FooServices.count is not read by the start-up check"
printf 'void Read() {\n  Add("FooServices", {F(draw), F(count)});\n}\n' >"$tree/tests/app/startup_check_test.cpp"
expect 0 "every entry read passes"

# CONTRIBUTING.md's index of records and installers follows the tree.
index_begin='<!-- record index: made by scripts/check_record_writers.py --write-index -->'
printf '# Contributing\n%s\n- `FooServices`: `high/old_place.cpp`\n<!-- end of record index -->\n' \
  "$index_begin" >"$tree/CONTRIBUTING.md"
expect 1 "an index naming another installer fails" "the record index in CONTRIBUTING.md is out of date"
python3 "$here/check_record_writers.py" "$tree" --write-index
expect 0 "the index made again passes"
grep -qF -- '- `FooServices`: `high/install.cpp`' "$tree/CONTRIBUTING.md" ||
  { echo "FAILED: the index made again names the installer"; failures=1; }
exit "$failures"
