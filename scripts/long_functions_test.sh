#!/usr/bin/env bash
# Tests long_functions.py on a tiny tree of its own: a function over the
# bound fails the check and is named with its file, line and length; one
# listed as an exception passes and is shown apart, and fails once it is no
# longer over the bound; a lambda inside a short function, a class body, a
# namespace and an initializer count as nothing of their own; the tests' and
# build folders' sources are not read.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
source "$here/self_test.sh"
bound=8
# The check as it stands, with an exceptions list of the test's own.
with_exceptions() {
  python3 - "$here/long_functions.py" "$tree/long_functions.py" "$1" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
text = re.sub(r"EXCEPTIONS = \{\n.*?\n\}", "EXCEPTIONS = {\n" + sys.argv[3] + "}", text, count=1, flags=re.S)
open(sys.argv[2], "w").write(text)
PY
}
with_exceptions ""
check() { python3 "$tree/long_functions.py" "$tree" --check "$bound"; }
mkdir -p "$tree/app" "$tree/tests/app" "$tree/build/app"
body() { for i in $(seq "$1"); do echo "  total += $i;  // a { in a comment"; done; }
{
  echo 'namespace {'
  echo 'const int kTable[] = {'
  body 12 | sed 's/total += //'
  echo '};'
  echo 'struct Shape {'
  echo '  int Area() const {'
  echo '    int total = 0;'
  echo '    return total;'
  echo '  }'
  echo '};'
  echo '}  // namespace'
  echo 'int Short(int x) {'
  echo '  auto f = [&](int y) { return x + y; };'
  echo '  const char* s = "}}}";'
  echo '  return f(1) + s[0];'
  echo '}'
  echo 'int Long(int x) {'
  echo '  int total = x;'
  body 8
  echo '  return total;'
  echo '}'
} >"$tree/app/calc.cpp"
{ echo 'int InTests() {'; body 20; echo '}'; } >"$tree/tests/app/calc_test.cpp"
cp "$tree/tests/app/calc_test.cpp" "$tree/build/app/generated.cpp"
expect 1 "a function over the bound fails with its file, line and length" \
  "too long: 12 lines  app/calc.cpp:28  Long" "1 functions over 8 lines"
bound=12
expect 0 "a function at the bound passes and nothing else counts" "0 functions over 12 lines"
bound=8
with_exceptions '    "app/calc.cpp:Long": "a planted exception",\n'
expect 0 "a listed function passes and is shown with its reason" \
  "allowed: 12 lines  app/calc.cpp:28  Long (a planted exception)" "0 functions over 8 lines"
bound=12
expect 1 "an exception no longer over the bound fails as stale" "stale exception: app/calc.cpp:Long"
exit "$failures"
