#!/usr/bin/env bash
# The probe driven by a script: keys and a mouse click arrive as BIOS pairs and a
# press at its cell, a child probe draws on the same screen and reads the key its
# parent stuffed, and the parent's screen is intact after the child returns.
set -euo pipefail
probe=$QL_BUILD/tests/probe/probe
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cat >"$work/run.txt" <<'SCRIPT'
dump parent1.txt
click left 15 5
key Up F1 Alt-F10 Esc
key c
dump child.txt
key Enter
dump parent2.txt
key s
key q
SCRIPT
QL_SCRIPT=$work/run.txt QL_PROBE_LOG=$work/log QL_MACHINE= "$probe" </dev/null \
  || fail "the probe ended with $?"

cat >"$work/expected" <<'LOG'
ready
press left 15 5
key 4800
key 3B00
key 7100
key 011B
key 2E63
child ready
child key 256B
child key 1C0D
child ended 0
key 1F73
key 0068
key 0069
key 1071
LOG
diff -u "$work/expected" "$work/log" || fail "the probe's log differs"

line() { sed -n "$2p" "$work/$1"; }
[ "$(line parent1.txt 3)" = "         ╔════════════════ Probe ════════════════╗" ] \
  || fail "no box: $(line parent1.txt 3)"
[ "$(line parent1.txt 28 | cut -c17-20,53-54)" = "171E4F" ] || fail "box attributes: $(line parent1.txt 28)"
[ "$(line parent1.txt 51)" = "cursor 12 5 0809 shown" ] || fail "cursor: $(line parent1.txt 51)"
# The child writes beside what its parent drew, into the same screen.
[ "$(line child.txt 15)" = "                   CHILD" ] || fail "child screen: $(line child.txt 15)"
[ "$(line child.txt 16)" = "                   child key 256B" ] || fail "child key: $(line child.txt 16)"
[ "$(line child.txt 3)" = "$(line parent1.txt 3)" ] || fail "the child does not see the parent's box"
# Back in the parent, only the status line differs from before.
diff <(sed 20d "$work/parent1.txt" | sed 44d) <(sed 20d "$work/parent2.txt" | sed 44d) \
  || fail "the parent's screen changed across the child"
[ "$(line parent2.txt 20)" = " child ended 0" ] || fail "status: $(line parent2.txt 20)"

# A script that ends while the program waits for input ends the program, and a
# faulty script is reported with its line.
endsWith() {
  local code=$1 message=$2
  shift 2
  printf '%s\n' "$@" >"$work/short.txt"
  set +e
  QL_SCRIPT=$work/short.txt "$probe" </dev/null 2>"$work/err"
  local got=$?
  set -e
  [ $got -eq "$code" ] || fail "script $* gave exit code $got"
  grep -q "$message" "$work/err" || fail "no message '$message': $(cat "$work/err")"
}
endsWith 99 "input ended" "key x"
endsWith 98 "line 2: unknown key Nokey" "key x" "key Nokey"
echo "probe script: ok"
