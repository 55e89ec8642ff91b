#!/usr/bin/env bash
# Tests check_layers.sh on a tiny tree of its own: three folders in order
# (base, base/sub, top), then an include planted upward, then a folder
# listed apart from the rest of its top-level folder.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
source "$here/self_test.sh"
check() { bash "$here/check_layers.sh" "$tree"; }
mkdir -p "$tree/base/sub" "$tree/top" "$tree/tests/top"
printf 'set(QP_FOLDERS\n  base\n  base/sub\n  top\n)\n' >"$tree/CMakeLists.txt"
printf '#pragma once\n#include <cstdint>\n' >"$tree/base/low.h"
printf '#include "base/low.h"\n' >"$tree/base/sub/middle.h"
printf '#include "base/sub/middle.h"\n#include "base/low.h"\n#include "beside.h"\n' >"$tree/top/high.cpp"
printf '#include "top/high.h"\n' >"$tree/tests/top/high_test.cpp"   # tests may include anything
expect 0 "includes that reach only lower folders pass"

printf '#include "top/high.h"\n' >"$tree/base/sub/planted.cpp"
expect 1 "an include of a higher folder fails, naming the file and the include" \
  "base/sub/planted.cpp: includes top/high.h (top is above base/sub)"
printf '  #  include   "base/sub/middle.h"\n' >"$tree/base/planted.h"
expect 1 "an include of a higher subfolder of the same folder fails" "base/planted.h: includes base/sub/middle.h"
rm "$tree/base/sub/planted.cpp" "$tree/base/planted.h"

printf 'set(QP_FOLDERS\n  base\n  top\n  base/sub\n)\n' >"$tree/CMakeLists.txt"
expect 1 "a subfolder listed apart from its folder fails" "base/sub stands apart from the rest of base/"
exit "$failures"
