#!/usr/bin/env bash
# Tests wrapper_calls.py --check on a tiny tree of its own: a record a
# higher layer fills for a lower one passes; a call through a named wrapper
# whose function the caller could name fails, unless its record is listed.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
source "$here/self_test.sh"
check() { python3 "$here/wrapper_calls.py" --check "$tree"; }
mkdir -p "$tree/low" "$tree/app"
printf 'set(QP_FOLDERS\n  low\n  app\n)\n' >"$tree/CMakeLists.txt"
cat >"$tree/low/draw.h" <<'CODE'
#pragma once
struct DrawHooks {
  int (*pages)();
};
void SetDrawHooks(const DrawHooks* hooks);
int CallDraw(int (*DrawHooks::*entry)());
CODE
cat >"$tree/low/draw.cpp" <<'CODE'
#include "low/draw.h"
int Count() { return CallDraw(&DrawHooks::pages); }
CODE
cat >"$tree/app/pages.h" <<'CODE'
#pragma once
int PageCount();
CODE
cat >"$tree/app/install.cpp" <<'CODE'
#include "app/pages.h"
#include "low/draw.h"
void InstallDrawHooks() {
  DrawHooks hooks{};
  hooks.pages = PageCount;
  SetDrawHooks(&hooks);
}
CODE
expect 0 "a lower layer reaching a higher one through its record passes" "direct: 0 of 1 call sites"
cat >"$tree/app/menu.cpp" <<'CODE'
#include "low/draw.h"
int Title() { return CallDraw(&DrawHooks::pages) + 1; }
CODE
expect 1 "a named wrapper's call that could be direct fails" \
  "could call directly: app/menu.cpp:2 DrawHooks::pages -> PageCount (same folder)"
cat >"$tree/app/menu.cpp" <<'CODE'
#include "low/draw.h"
int Title() { return CallDrawOr(int(-1), &DrawHooks::pages) + 1; }
CODE
expect 1 "a call with a fallback that has parentheses is seen too" \
  "could call directly: app/menu.cpp:2 DrawHooks::pages -> PageCount (same folder)"
exit "$failures"
