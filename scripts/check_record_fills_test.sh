#!/usr/bin/env bash
# Tests check_record_fills.py on a tiny tree of its own: a services record
# (procedures written out, through a typedef and a using) and a plain data
# record, filled by name and empty; then each form of a positional fill
# planted in turn.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
source "$here/self_test.sh"
check() { python3 "$here/check_record_fills.py" "$tree"; }
mkdir -p "$tree/low" "$tree/high" "$tree/tests/high"
cat >"$tree/low/services.h" <<'CODE'
#pragma once
#include <functional>
typedef int (*CountProc)(int);
using NameProc = const char* (*)();
struct FooServices {
  void (*draw)(int what);  // drawn with what
  CountProc count;
  NameProc name;
  std::function<void()> done;
};
void SetFooServices(const FooServices* services);
void UseFooServices(int which, const FooServices& services);
struct Pair {
  int left;
  void* right;
};
CODE
cat >"$tree/high/install.cpp" <<'CODE'
#include "low/services.h"
namespace {
void Draw(int) {}
FooServices gEmpty{};
Pair gPair{1, nullptr};  // a data record may be filled by position
}  // namespace
void InstallFoo() {
  static FooServices services{};
  services.draw = Draw;
  SetFooServices(&services);
  FooServices blank = FooServices{ };
  SetFooServices(&blank);
  UseFooServices(2, blank);
}
CODE
printf '#include "low/services.h"\nFooServices gStandIn{nullptr, nullptr, nullptr, nullptr};\n' \
  >"$tree/tests/high/install_test.cpp"   # tests may fill stand-ins as they like
expect 0 "fills by name, empty fills and a data record's fill pass"

plant() {  # plant <description> <line of code> <record named in the output>
  printf '#include "low/services.h"\nvoid Draw(int);\n%s\n' "$2" >"$tree/high/planted.cpp"
  expect 1 "$1" "high/planted.cpp:3: $3 filled by position"
  rm "$tree/high/planted.cpp"
}
plant "a braced declaration fails" 'static const FooServices kFoo{Draw, nullptr, nullptr, nullptr};' FooServices
plant "an initialisation with = fails" 'FooServices gFoo = {Draw};' FooServices
plant "a temporary fails" 'void Install() { SetFooServices(&FooServices{Draw}); }' FooServices
plant "a namespaced record fails" 'low::FooServices gFoo = {Draw};' FooServices
plant "a braced argument of a procedure that takes the record fails" \
  'void Install() { UseFooServices(1, {Draw, nullptr}); }' FooServices
plant "a fill of nulls alone fails too" 'FooServices gFoo = {nullptr};' FooServices
exit "$failures"
