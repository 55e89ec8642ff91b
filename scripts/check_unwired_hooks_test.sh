#!/usr/bin/env bash
# Tests check_unwired_hooks.py on a tiny tree of its own: a setter the
# program calls passes, one only a test calls fails the check, and one marked
# as a seam for tests is listed apart and passes.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
source "$here/self_test.sh"
check() { python3 "$here/check_unwired_hooks.py" "$tree"; }
mkdir -p "$tree/low" "$tree/app" "$tree/tests/low"
cat >"$tree/low/hooks.h" <<'CODE'
#pragma once
struct DrawServices { void (*draw)(); };
void SetDrawServices(const DrawServices* services);
void SetDialogHook(int (*hook)());
CODE
cat >"$tree/low/hooks.cpp" <<'CODE'
#include "low/hooks.h"
void SetDrawServices(const DrawServices* services) { (void)services; }
// Lets a test answer the dialog: seam for tests.
void SetDialogHook(int (*hook)()) { (void)hook; }
CODE
cat >"$tree/app/startup.cpp" <<'CODE'
#include "low/hooks.h"
void Start() { static DrawServices s{}; SetDrawServices(&s); }
CODE
cat >"$tree/tests/low/hooks_test.cpp" <<'CODE'
#include "low/hooks.h"
void T() { SetDialogHook(nullptr); }
CODE
expect 0 "a setter the start-up calls passes; a marked seam is listed apart" \
  "0 of 2 hook setters" 'marked "seam for tests" in the comment above them: SetDialogHook'
cat >>"$tree/low/hooks.cpp" <<'CODE'
int Pages() { return 1; }

void SetPrintProc(int (*proc)()) { (void)proc; }
CODE
cat >>"$tree/tests/low/hooks_test.cpp" <<'CODE'
void U() { SetPrintProc(nullptr); }
CODE
expect 1 "a setter only a test calls fails" "SetPrintProc  (low/hooks.cpp): never called by the program; 1 call(s) in tests"
exit "$failures"
