#!/usr/bin/env bash
# The probe in a real terminal (a tmux pane of 80 x 25): the coloured box it draws
# shows in the pane, keys sent to the pane arrive as BIOS pairs, an SGR mouse
# report arrives as a press at its cell, a child probe draws on the same screen and
# reads the key its parent stuffed, the parent's screen is back after it, and the
# terminal is restored when the probe ends, also when it is killed.
set -euo pipefail
command -v tmux >/dev/null || { echo "FAIL: tmux is not installed (tools/install-deps.sh)" >&2; exit 1; }
probe=$QL_BUILD/tests/probe/probe
work=$(mktemp -d)
sock=ql-probe-$$
tmx() { tmux -L "$sock" -f /dev/null "$@"; }
trap 'tmx kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  tmx capture-pane -p -t probe 2>/dev/null >&2 || true
  exit 1
}

# The probe's log is a pipe that this script holds open, so each event is read as
# it happens.
mkfifo "$work/log"
exec 3<>"$work/log"
expect() {
  local line
  read -r -t 20 line <&3 || fail "the probe did not log '$1'"
  [ "$line" = "$1" ] || fail "the probe logged '$line', not '$1'"
}
# The pane's text once it shows what grep looks for (tmux draws asynchronously).
pane() {
  local i out
  # Up to 20 seconds: a loaded machine may draw late.
  for i in $(seq 2000); do
    out=$(tmx capture-pane -p "$@" -t probe)
    if grep -q -- "$want" <<<"$out"; then
      printf '%s\n' "$out"
      return
    fi
    sleep 0.01
  done
  fail "the pane never showed '$want'"
}

# After the probe, the shell's terminal is back in its cooked mode.
cooked() { [ -s "$work/stty" ] && ! grep -qE '(^| )-(icanon|echo|icrnl)( |$)' "$work/stty"; }

# Each run gets a server of its own: the previous one may still be exiting.
runs=0
start() {
  runs=$((runs + 1))
  sock=ql-probe-$$-$runs
  tmx new-session -d -s probe -x 80 -y 25 \
    "env QL_PROBE_LOG='$work/log' QL_MACHINE= '$probe'; code=\$?; stty -a >'$work/stty'; echo \"ended \$code\" >'$work/log'"
  expect ready
}

start
want=Probe text=$(pane)
grep -qF "╔════════════════ Probe ════════════════╗" <<<"$text" || fail "no box in the pane"
grep -qF "║  Keys and mouse presses are logged.   ║" <<<"$text" || fail "no text in the box"
want=Probe colours=$(pane -e)
box=$(grep -F "Probe" <<<"$colours")
grep -qF $'\e[93m' <<<"$box" || fail "the box is not yellow: $box"
grep -qF $'\e[41m' <<<"$box" || fail "the title is not on red: $box"
grep -qF $'44m' <<<"$colours" || fail "nothing on blue"

send() { tmx send-keys -t probe "$@"; }
for k in "Up 4800" "Down 5000" "Left 4B00" "Right 4D00" "Home 4700" "End 4F00" \
         "PPage 4900" "NPage 5100" "IC 5200" "DC 5300" "F1 3B00" "F5 3F00" "F10 4400" \
         "M-F1 6800" "M-F10 7100" "M-x 2D00" "BTab 0F00" "Escape 011B" "Enter 1C0D" "A 1E41"; do
  send "${k% *}"
  expect "key ${k#* }"
done

# A left click at column 15, row 5, as the terminal reports it.
send -l $'\e[<0;15;5M\e[<0;15;5m'
expect "press left 15 5"

# The child draws into the same screen and reads the "k" its parent stuffed.
send c
expect "key 2E63"
expect "child ready"
expect "child key 256B"
want=CHILD text=$(pane)
grep -qF "Probe" <<<"$text" || fail "the child's screen lost the parent's box"
send Enter
expect "child key 1C0D"
expect "child ended 0"
want="child ended 0" text=$(pane)
grep -q CHILD <<<"$text" && fail "the parent's screen was not restored"
grep -qF "║  Keys and mouse presses are logged.   ║" <<<"$text" || fail "the box is gone"

send q
expect "key 1071"
expect "ended 0"
cooked || fail "the terminal was left raw"

# Killed while it owns the terminal, the probe gives it back too.
start
shell=$(tmx list-panes -t probe -F '#{pane_pid}')
pid=$(ps -o pid= --ppid "$shell" | tr -d ' ')
[ -n "$pid" ] || fail "no probe process"
kill -TERM "$pid"
expect "ended 143"
cooked || fail "a killed probe left the terminal raw"
echo "probe tmux: ok"
