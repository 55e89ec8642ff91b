#!/usr/bin/env bash
# Tests that a warning fails the build of the program's own code and only
# warns in the tests' code. Reads the flags a configured build tree (build/,
# or the one given) gives its sources: every source of the program must be
# compiled with -Werror and every source of the tests without it. Then a
# planted unused variable is compiled with the flags of a program library's
# source, which must fail, and with those of a test program's source, which
# must pass with the warning.
#   check_warnings_test.sh [build tree]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=$(cd "${1:-$top/build}" && pwd)
source "$top/scripts/planted_compile.sh"

# The sources of each kind that break the rule, one a line. The tests'
# code lies in tests/, or in the build tree's tests/ when it is generated.
strays=$(jq -r --arg tests "$top/tests/" --arg made "$dir/tests/" '.[]
  | select(.file | endswith(".c") or endswith(".cpp"))
  | select((.file | startswith($tests) or startswith($made)) == (.command | test(" -Werror( |$)")))
  | .file' "$commands")
report "$([ -z "$strays" ] && echo 1 || echo 0)" \
  "program sources are compiled with -Werror, test sources without it" "$strays"

printf 'int Planted() {\n  int unused = 1;\n  return 0;\n}\n' >"$scratch/planted.cpp"
status=0
compile platform/memory/memory.cpp "$scratch/planted.cpp" || status=$?
report "$([ "$status" -eq 1 ] && grep -q "unused variable" "$scratch/out" && echo 1 || echo 0)" \
  "a planted unused variable fails a program library's compile (exit $status)" "$(cat "$scratch/out")"
status=0
compile tests/platform/memory/memory_test.cpp "$scratch/planted.cpp" || status=$?
report "$([ "$status" -eq 0 ] && grep -q "unused variable" "$scratch/out" && echo 1 || echo 0)" \
  "the same variable only warns in a test program's compile (exit $status)" "$(cat "$scratch/out")"
exit "$failures"
