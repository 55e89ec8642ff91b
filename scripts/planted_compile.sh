# The shared part of the checks that compile planted sources with the flags
# a configured build tree gives one of the program's sources. Sourced with
# $top (the worktree) and $dir (the build tree) set; sets $commands and
# $scratch (removed on exit) and $failures, and defines report and compile.
commands=$dir/compile_commands.json
if [ ! -f "$commands" ]; then
  echo "FAILED: $commands is missing; configure the build first (scripts/build.sh)"
  exit 1
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
report() {  # report <0|1 for passed> <description> [output]
  if [ "$1" -eq 1 ]; then
    echo "ok: $2"
  else
    echo "FAILED: $2"
    [ -z "${3:-}" ] || echo "$3"
    failures=1
  fi
}

# compile <source the flags are taken from> <file to compile> [flag...]: the
# compiler's exit status, its output in $scratch/out.
compile() {
  local directory command
  directory=$(jq -r --arg file "$top/$1" 'first(.[] | select(.file == $file)) | .directory' "$commands")
  command=$(jq -r --arg file "$top/$1" 'first(.[] | select(.file == $file)) | .command' "$commands")
  if [ -z "$command" ] || [ "$command" = null ]; then
    echo "no compile command for $1" >"$scratch/out"
    return 2
  fi
  local file=$2
  shift 2
  local -a args
  eval "args=($command)"
  local -a planted=()
  local i=0
  while [ "$i" -lt "${#args[@]}" ]; do
    case ${args[i]} in
      -o) planted+=(-o "$scratch/planted.o"); i=$((i + 2)) ;;
      -c) planted+=("$@" -c "$file"); i=$((i + 2)) ;;
      -MD | -MMD) i=$((i + 1)) ;;
      -MT | -MF) i=$((i + 2)) ;;
      *) planted+=("${args[i]}"); i=$((i + 1)) ;;
    esac
  done
  (cd "$directory" && "${planted[@]}") >"$scratch/out" 2>&1
}
