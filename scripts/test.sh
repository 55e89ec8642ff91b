#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
# QP_SANITIZE=1 builds and tests with AddressSanitizer and UBSan in build-asan/.
#
# CTest runs each test case in a process of its own. A full run (no
# arguments) then runs every test program once more, whole and in a shuffled
# order, so that a test that depends on what an earlier one left behind fails
# here. The seed is printed; QP_SHUFFLE_SEED=<seed> repeats that order.
# The journeys (label "journey") each start a display and the program, and
# take most of a run's time: a full run drives them once, in the shuffled
# pass, not also case by case in CTest. With arguments, CTest runs what they
# select, journeys included, and nothing more.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
bash "$here/setup.sh"
# The folders' includes follow the layer order (QP_FOLDERS), and the check
# itself catches a planted upward include; the configure step checks the
# libraries' links the same way.
bash "$here/check_layers_test.sh" >/dev/null || bash "$here/check_layers_test.sh"
bash "$here/check_layers.sh"
echo "Layers: every include reaches its own folder or one below it"
dir=$(bash "$here/build.sh" | tail -n 1)
bash "$here/check_warnings_test.sh" "$dir" >/dev/null || bash "$here/check_warnings_test.sh" "$dir"
cd "$dir"
if [ $# -gt 0 ]; then
  exec ctest --output-on-failure -j "$(nproc)" "$@"
fi
ctest --output-on-failure -j "$(nproc)" -LE '^journey$'

# The programs CTest knows, with the folder and environment it runs them in:
# one line each, tab-separated: serial (true or false), program, folder,
# NAME=value... The programs CTest may run side by side run so here too, one
# per core; those it runs alone (the journeys) run alone after them.
programs=$(ctest --show-only=json-v1 | jq -r '
  .tests[] | [(first(.properties[]? | select(.name == "RUN_SERIAL") | .value) // false),
              .command[0],
              (first(.properties[]? | select(.name == "WORKING_DIRECTORY") | .value) // "."),
              ((.properties[]? | select(.name == "ENVIRONMENT") | .value[]) // empty)] | @tsv' | sort -u)
seed=${QP_SHUFFLE_SEED:-$((RANDOM % 99999 + 1))}
echo "Each test program whole, shuffled with seed $seed (QP_SHUFFLE_SEED=$seed repeats it)"
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# Runs one program of the list, shuffled; on failure says so and prints its log.
run_shuffled() {
  local -a fields
  IFS=$'\t' read -r -a fields <<<"$1"
  [ ${#fields[@]} -ge 3 ] || return 0
  local program=${fields[1]} folder=${fields[2]}
  local -a environment=("${fields[@]:3}")
  local log
  log=$(mktemp "$logs/run.XXXXXX")
  # A program that hangs is stopped after 80 minutes and reported with its
  # log: the journeys, run whole, take most of an hour on a small machine.
  if ! (cd "$folder" && env "${environment[@]}" timeout 4800 "$program" --gtest_shuffle \
          --gtest_random_seed="$seed" --gtest_brief=1) >"$log" 2>&1; then
    { echo "FAILED in shuffled order: $program"
      cat "$log"
      echo "To repeat: cd $folder && ${environment[*]} $program --gtest_shuffle --gtest_random_seed=$seed"
    } >"$log.failed"
    cat "$log.failed"
    return 1
  fi
}
export -f run_shuffled
export seed logs
failed=0
{ grep -v '^true' <<<"$programs" || true; } | tr '\n' '\0' |
  xargs -0 -r -P "$(nproc)" -I{} bash -c 'run_shuffled "$1"' _ {} || failed=1
while IFS= read -r line; do
  run_shuffled "$line" || failed=1
done < <(grep '^true' <<<"$programs")
[ "$failed" -eq 0 ] && echo "All test programs passed in shuffled order"
exit "$failed"
