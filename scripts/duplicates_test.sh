#!/usr/bin/env bash
# Tests duplicates.py on a tiny repository of its own: a run the change
# repeats from a committed file is listed, once, with both places; the same
# run with other spacing and comments between is still the same run; a
# change that repeats nothing lists nothing.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
source "$here/self_test.sh"
check() { python3 "$here/duplicates.py" --change "$tree"; }
git -C "$tree" init -q
body='int Sum(const int* v, int n) {
  int total = 0;
  for (int i = 0; i < n; ++i) total += v[i];
  if (total < 0) total = 0;
  total = total * 2;
  total = total / 2;
  return total;
}'
printf '%s\n' "$body" >"$tree/first.cpp"
printf 'int Other() { return 1; }\n' >"$tree/second.cpp"
git -C "$tree" add . && git -C "$tree" -c user.name=t -c user.email=t@t commit -qm start
expect 0 "a change that repeats nothing lists nothing" "no duplicates in 2 files"
printf '// again\n%s\n' "$(sed 's/  /    /' <<<"$body")" >>"$tree/second.cpp"
expect 0 "a run the change repeats is listed once with both places" "1 repeated runs" "first.cpp:1 ~ second.cpp:3"
exit "$failures"
