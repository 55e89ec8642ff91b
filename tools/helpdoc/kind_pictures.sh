#!/bin/bash
# kind_pictures.sh GUIDE FOLDER QUILLPLOT QUILLPLOT-SCRIPT
#
# Makes the pictures of the guide's chart kinds with the program itself: for
# every "[picture kind_NAME.png]" line of the guide under a "### KIND" heading,
# the example table above it (its "| a | b |" rows since the heading or the
# picture before) is sent to the program as
# a user would type it into a data sheet,
# run headless on a session bus of its own, and KIND is plotted from it into
# FOLDER/kind_NAME.png. A kind the program refuses is named on standard error
# and the run fails, so the guide is never laid out with a stale picture.
set -u
if [ $# -ne 4 ]; then
  echo "usage: kind_pictures.sh GUIDE FOLDER QUILLPLOT QUILLPLOT-SCRIPT" >&2
  exit 2
fi
guide=$1 folder=$2 program=$3 client=$4
if [ -z "${QP_KIND_PICTURES_BUS:-}" ]; then
  export QP_KIND_PICTURES_BUS=1
  exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
fi
mkdir -p "$folder" || exit 1
# A home of its own: no preferences, templates or default notebook of the
# user who builds take part.
home=$(mktemp -d "${TMPDIR:-/tmp}/qp-kind-pictures-XXXXXX") || exit 1
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
unset DISPLAY WAYLAND_DISPLAY
export ASAN_OPTIONS=detect_leaks=0
"$program" --headless >"$home/program.log" 2>&1 &
pid=$!
finish() {
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  rm -rf "$home"
}
trap finish EXIT
ready=0
for _ in $(seq 1 100); do
  if timeout 10 "$client" ReturnNames >/dev/null 2>&1; then ready=1; break; fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [ $ready -eq 0 ]; then
  echo "kind_pictures: the program did not answer on its session bus:" >&2
  cat "$home/program.log" >&2
  exit 1
fi
# One line a picture: the kind, the file and the table (rows joined by CR,
# cells by tabs), separated by unit separators.
awk '
  /^## / { kind = ""; table = ""; next }
  /^### / { kind = substr($0, 5); table = ""; rows = 0; next }
  /^\|/ {
    if ($0 ~ /^[|: -]*$/) next
    row = $0
    sub(/^\| */, "", row); sub(/ *\|$/, "", row); gsub(/ *\| */, "\t", row)
    # A table whose corner is empty names its rows in its first column, the
    # sheet'"'"'s column of row titles; any other has values in every column,
    # typed from column A on.
    if (rows == 0) titled = row ~ /^\t/
    table = table (rows++ ? "\r" : "") (titled ? "" : "\t") row
    next
  }
  /^\[picture kind_[^]]*\]/ && kind != "" {
    file = substr($0, 10, index($0, "]") - 10)
    printf "%s\037%s\037%s\n", kind, file, table
    # A further table under the same kind starts afresh.
    table = ""; rows = 0
  }
' "$guide" >"$home/kinds.lst" || exit 1
failed=0 made=0
while IFS=$'\037' read -r kind file table; do
  rm -f "$folder/$file"
  if ! answer=$(timeout 20 "$client" GetDataFrom "$table" IDTY=TABD 2>&1) ||
     ! answer=$(timeout 20 "$client" SetOutputTo PNGf TFIL="$folder/$file" 2>&1) ||
     ! answer=$(timeout 60 "$client" PlotChart "$kind" 2>&1) || [ ! -s "$folder/$file" ]; then
    echo "kind_pictures: $kind was not plotted from its example: $answer" >&2
    failed=1
  else
    made=$((made + 1))
  fi
done <"$home/kinds.lst"
[ $failed -eq 0 ] && [ $made -gt 0 ]
