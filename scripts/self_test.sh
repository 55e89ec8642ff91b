# The checks' self tests share this (sourced, not run). The sourcing script
# defines check, which runs the check under test once and prints what it
# says; each expectation runs it and reports "ok: <description>" or
# "FAILED: ..." with the output, and a failure sets failures to 1, which
# the script ends with (exit "$failures").
failures=0

# expect <0|1> <description> [text the output must hold...]
expect() {
  local want=$1 what=$2 out status=0 text missing=""
  shift 2
  out=$(check 2>&1) || status=$?
  for text in "$@"; do [ -z "$text" ] || grep -qF -- "$text" <<<"$out" || missing+=" \"$text\""; done
  if [ "$status" -ne "$want" ] || [ -n "$missing" ]; then
    echo "FAILED: $what (exit $status, wanted $want${missing:+, output lacking$missing}):"
    echo "$out"
    failures=1
  else
    echo "ok: $what"
  fi
}

# expect_output <description> <the whole output wanted>
expect_output() {
  local what=$1 want=$2 out
  out=$(check 2>&1) || true
  if [ "$out" != "$want" ]; then
    printf 'FAILED: %s\nwanted:\n%s\ngot:\n%s\n' "$what" "$want" "$out"
    failures=1
  else
    echo "ok: $what"
  fi
}
