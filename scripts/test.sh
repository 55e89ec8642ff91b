#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
# QP_SANITIZE=1 builds and tests with AddressSanitizer and UBSan in build-asan/.
# QP_JOBS=<n> sets how many compilers, test cases and test programs run at
# once (one a core by default).
#
# CTest runs each test case in a process of its own. A full run (no
# arguments) then runs every test program once more, whole and in a shuffled
# order, so that a test that depends on what an earlier one left behind fails
# here. The seed is printed; QP_SHUFFLE_SEED=<seed> repeats that order.
# The journeys (label "journey") each start a display and the program, and
# take most of a run's time: a full run drives them once, in the shuffled
# pass, not also case by case in CTest, split into shards that run side by
# side. With arguments, CTest runs what they select, journeys included, and
# nothing more.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
bash "$here/setup.sh"
# The folders' includes follow the layer order (QP_FOLDERS), and the check
# itself catches a planted upward include; the configure step checks the
# libraries' links the same way.
bash "$here/check_layers_test.sh" >/dev/null || bash "$here/check_layers_test.sh"
bash "$here/check_layers.sh"
bash "$here/include_cycles_test.sh" >/dev/null || bash "$here/include_cycles_test.sh"
# No folder's include cycles grow past the bounds of include_cycle_bounds.txt.
bash "$here/check_include_cycles_test.sh" >/dev/null || bash "$here/check_include_cycles_test.sh"
bash "$here/check_include_cycles.sh"
echo "Layers: every include reaches its own folder or one below it"
# A services record is filled entry by entry, by name, so that a search for
# an entry finds its installer; the check itself catches planted positional
# fills.
bash "$here/check_record_fills_test.sh" >/dev/null || bash "$here/check_record_fills_test.sh"
python3 "$here/check_record_fills.py"
# Each services record has one installer, the only file that sets its
# entries, and the start-up check reads every entry of the records it
# names.
bash "$here/check_record_writers_test.sh" >/dev/null || bash "$here/check_record_writers_test.sh"
python3 "$here/check_record_writers.py"
# Every hook setter is called by the program itself, unless it is marked as
# a seam for tests; the check itself catches a setter only a test calls.
bash "$here/check_unwired_hooks_test.sh" >/dev/null || bash "$here/check_unwired_hooks_test.sh"
python3 "$here/check_unwired_hooks.py"
# A call through a services record whose function the caller could name
# is a direct call, outside the records listed as seams or still pending in
# the check; the check itself catches a planted one.
bash "$here/wrapper_calls_test.sh" >/dev/null || bash "$here/wrapper_calls_test.sh"
python3 "$here/wrapper_calls.py" --check
# The duplicate finder a contributor runs before committing
# (python3 scripts/duplicates.py --change) finds a planted repeat.
bash "$here/duplicates_test.sh" >/dev/null || bash "$here/duplicates_test.sh"
# No function of the program is longer than the bound, but for the
# exceptions the check lists with their reasons; the check itself catches a
# planted long function.
bash "$here/long_functions_test.sh" >/dev/null || bash "$here/long_functions_test.sh"
python3 "$here/long_functions.py" --check 100
dir=$(bash "$here/build.sh" | tail -n 1)
bash "$here/check_warnings_test.sh" "$dir" >/dev/null || bash "$here/check_warnings_test.sh" "$dir"
# Every function nothing calls, and every function only tests call in the
# folders the list names, is a row of scripts/interface_only.txt with the
# reason it stays (an interface offered to others, or a seam for tests); the
# check itself catches planted ones and a stale row.
bash "$here/unused_functions_test.sh" >/dev/null || bash "$here/unused_functions_test.sh"
python3 "$here/unused_functions.py" "$dir" --check
# The kind table's own checks fail the build of a table with a kind's row
# missing or out of its place.
bash "$here/check_kind_rows_test.sh" "$dir" >/dev/null || bash "$here/check_kind_rows_test.sh" "$dir"
# The PDF comparison kit draws the same pictures twice over: a refactor
# that it shows unchanged changes no chart.
kit=$(mktemp -d)
python3 "$here/pdf_kit.py" render "$dir" "$kit/first" >/dev/null
python3 "$here/pdf_kit.py" render "$dir" "$kit/second" >/dev/null
python3 "$here/pdf_kit.py" compare "$kit/first" "$kit/second" >/dev/null || python3 "$here/pdf_kit.py" compare "$kit/first" "$kit/second"
rm -rf "$kit"
# Tests run side by side here, and the desktop's answers come slower: every
# wait of a test may take three times its bound (a passing wait ends as soon
# as what it waits for shows). The sanitizer build runs several times slower
# again, the program a journey drives included: its waits may take ten times
# their bound.
if [ "${QP_SANITIZE:-0}" = 1 ]; then
  export QP_TEST_PATIENCE=${QP_TEST_PATIENCE:-10}
  # The leak checker is told of other projects' own leaks (each named by
  # the library's frame), for the tests and the programs they start.
  export LSAN_OPTIONS="suppressions=$here/../tests/support/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
else
  export QP_TEST_PATIENCE=${QP_TEST_PATIENCE:-3}
fi
jobs=${QP_JOBS:-$(nproc)}
bash "$here/check_symbols_test.sh" >/dev/null || bash "$here/check_symbols_test.sh"
bash "$here/check_symbols.sh" "$dir"
cd "$dir"
if [ $# -gt 0 ]; then
  exec ctest --output-on-failure -j "$jobs" "$@"
fi
ctest --output-on-failure -j "$jobs" -LE '^journey$'

# The programs CTest knows, with the folder and environment it runs them in:
# one line each, tab-separated: journey (true or false), program, folder,
# NAME=value...
programs=$(ctest --show-only=json-v1 | jq -r '
  .tests[] | [(any(.properties[]? | select(.name == "LABELS") | .value[]; . == "journey")),
              .command[0],
              (first(.properties[]? | select(.name == "WORKING_DIRECTORY") | .value) // "."),
              ((.properties[]? | select(.name == "ENVIRONMENT") | .value[]) // empty)] | @tsv' | sort -u)
seed=${QP_SHUFFLE_SEED:-$((RANDOM % 99999 + 1))}
echo "Each test program whole, shuffled with seed $seed (QP_SHUFFLE_SEED=$seed repeats it)"
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# Runs one program of the list, shuffled, with any further NAME=value
# arguments added to its environment; on failure says so and prints its log.
run_shuffled() {
  local -a fields
  IFS=$'\t' read -r -a fields <<<"$1"
  [ ${#fields[@]} -ge 3 ] || return 0
  local program=${fields[1]} folder=${fields[2]}
  local -a environment=("${fields[@]:3}" "${@:2}")
  local log
  log=$(mktemp "$logs/run.XXXXXX")
  # A program that hangs is stopped after 40 minutes and reported with its log.
  if ! (cd "$folder" && env "${environment[@]}" timeout 2400 "$program" --gtest_shuffle \
          --gtest_random_seed="$seed" --gtest_brief=1) >"$log" 2>&1; then
    { echo "FAILED in shuffled order: $program ${*:2}"
      cat "$log"
      echo "To repeat: cd $folder && ${environment[*]} $program --gtest_shuffle --gtest_random_seed=$seed"
    } >"$log.failed"
    cat "$log.failed"
    return 1
  fi
}
# Runs a journey program's share of its cases: shard $2 of $3, in a
# scratch folder of the shard's own, kept when a case failed (it holds the
# pictures the failed compares took).
run_journey_shard() {
  local -a fields
  IFS=$'\t' read -r -a fields <<<"$1"
  local scratch="${fields[2]}/scratch/shard-$2/"
  rm -rf "$scratch" && mkdir -p "$scratch"
  # The sanitized program a journey starts walks each allocation's stack in
  # full, through the desktop's libraries too (built without frame
  # pointers), so that their own leaks are known by their frames.
  local -a full=()
  [ "${QP_SANITIZE:-0}" = 1 ] && full=(ASAN_OPTIONS=fast_unwind_on_malloc=0)
  if run_shuffled "$1" GTEST_TOTAL_SHARDS="$3" GTEST_SHARD_INDEX="$2" TEST_TMPDIR="$scratch" "${full[@]}"; then
    rm -rf "$scratch"
    return 0
  fi
  echo "The pictures of shard $2 are kept in $scratch"
  return 1
}
shards=${QP_JOURNEY_JOBS:-$((2 * jobs))}
export -f run_shuffled run_journey_shard
export seed logs shards QP_SANITIZE
failed=0
# The other programs first, one per core (QP_JOBS at once).
{ grep -v '^true' <<<"$programs" || true; } | tr '\n' '\0' |
  xargs -0 -r -P "$jobs" -I{} bash -c 'run_shuffled "$1"' _ {} || failed=1
# Then the journeys, side by side: each case starts a display, a window
# manager and the program of its own, and spends most of its time waiting
# for them (a journey keeps a core busy less than half its time), so a
# journey program is split into two shards a core (QP_JOURNEY_JOBS=<n> sets
# another count), all run at once.
echo "Journeys in $shards shards side by side"
{ grep '^true' <<<"$programs" || true; } | while IFS= read -r line; do
  for ((shard = 0; shard < shards; shard++)); do printf '%s\0%s\0' "$line" "$shard"; done
done | xargs -0 -r -n 2 -P "$shards" bash -c 'run_journey_shard "$1" "$2" "$shards"' _ || failed=1
[ "$failed" -eq 0 ] && echo "All test programs passed in shuffled order"
exit "$failed"
