# Shared set-up of Runpick's end-to-end tests: a copy of the suite tree in a
# temporary directory mapped as drive Q:, fake menu entries, menu files, and a
# scripted run of RUNPICK.EXE.
set -euo pipefail
export LC_ALL=C.UTF-8

T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
cp -r "$QL_TREE"/. "$T"/
export QL_DRIVE_Q="$T"
export QL_CLOCK=10:00
export QLTEST_LOG="$T/log"
export QLTEST_ROOT="$T"
export QL_TRACE="$T/trace"
unset QL_MACHINE QL_MOUSE COMSPEC
EXPECTED="$QL_SOURCE/tests/runpick/e2e/expected"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A fake program (a batch file, run through the command interpreter): logs its
# name and parameters, then runs the optional shell text, exits with $QLTEST_EXIT.
fake() {
  local name=$1 body=${2:-}
  printf '#!/bin/sh\necho "%s $*" >> "$QLTEST_LOG"\n%s\nexit ${QLTEST_EXIT:-0}\n' \
    "$name" "$body" > "$T/$name.BAT"
  chmod +x "$T/$name.BAT"
}

# menu FILE HEADER HELPENTRY: the header, ten slot titles "File #1".."File #10"
# and the help entry line.
menu() {
  local file=$T/$1
  { echo "$2"; for k in 1 2 3 4 5 6 7 8 9 10; do echo "File #$k"; done; echo "$3"; } > "$file"
}

# entry FILE TITLE DIR COMMAND SAVER TEMP PARAMETERS SCREEN SWAP PAUSE BEEP HELPREF [HELP...]
entry() {
  local file=$T/$1
  shift
  printf '%s\n' "${@:1:11}" >> "$file"
  printf '%s\n' "${@:12}" '\' >> "$file"
}

# runpick SCRIPT-TEXT ARGS...: runs Runpick from the root with the script; the
# exit code is in $rc, standard output in $T/out.
runpick() {
  printf '%s\n' "$1" > "$T/script"
  shift
  rc=0
  (cd "$T" && QL_SCRIPT="$T/script" timeout 20 ./EXE/RUNPICK.EXE "$@") > "$T/out" 2> "$T/err" || rc=$?
}

expect_rc() {
  [ "$rc" = "$1" ] || { cat "$T/err" >&2; fail "exit code $rc, expected $1 ($2)"; }
}

# Row N (1..25) of the text of a dump.
row() { sed -n "${2}p" "$T/$1"; }
# cells DUMP ROW COL LEN: LEN characters of a row from column COL on.
cells() {
  local line
  line=$(row "$1" "$2")
  printf '%s' "${line:$(($3 - 1)):$4}"
}
# Attribute row N of a dump.
attrs() { sed -n "$((25 + $2))p" "$T/$1"; }
cursor() { sed -n 51p "$T/$1"; }

same() {
  [ "$1" = "$2" ] || fail "$3: got [$1], expected [$2]"
}

# same_file GOT EXPECTED WHAT; QLTEST_UPDATE=1 writes expected files under
# $EXPECTED anew instead.
same_file() {
  if [ -n "${QLTEST_UPDATE:-}" ] && [ "$(dirname "$2")" = "$EXPECTED" ]; then
    cp "$1" "$2"
    return
  fi
  diff -u "$2" "$1" >&2 || fail "$3 differs from $(basename "$2")"
}
