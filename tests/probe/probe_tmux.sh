#!/usr/bin/env bash
# The probe in a real terminal (a tmux pane of 80 x 25): the coloured box it draws
# shows in the pane, keys sent to the pane arrive as BIOS pairs, an SGR mouse
# report arrives as a press at its cell, a child probe draws on the same screen and
# reads the key its parent stuffed, the parent's screen is back after it, and the
# terminal is restored when the probe ends, also when it is killed.
set -euo pipefail
probe=$QL_BUILD/tests/probe/probe
work=$(mktemp -d)
pane_name=probe
source "$QL_SOURCE/tests/support/tmux.sh"

# The probe's log is a pipe that this script holds open, so each event is read as
# it happens.
mkfifo "$work/log"
exec 3<>"$work/log"
expect() {
  local line
  read -r -t 20 line <&3 || fail "the probe did not log '$1'"
  [ "$line" = "$1" ] || fail "the probe logged '$line', not '$1'"
}
start() {
  new_pane "env QL_PROBE_LOG='$work/log' QL_MACHINE= '$probe'; code=\$?; stty -a >'$work/stty'; echo \"ended \$code\" >'$work/log'"
  expect ready
}

start
text=$(pane Probe)
grep -qF "╔════════════════ Probe ════════════════╗" <<<"$text" || fail "no box in the pane"
grep -qF "║  Keys and mouse presses are logged.   ║" <<<"$text" || fail "no text in the box"
colours=$(pane Probe -e)
box=$(grep -F "Probe" <<<"$colours")
grep -qF $'\e[93m' <<<"$box" || fail "the box is not yellow: $box"
grep -qF $'\e[41m' <<<"$box" || fail "the title is not on red: $box"
grep -qF $'44m' <<<"$colours" || fail "nothing on blue"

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
text=$(pane CHILD)
grep -qF "Probe" <<<"$text" || fail "the child's screen lost the parent's box"
send Enter
expect "child key 1C0D"
expect "child ended 0"
text=$(pane "child ended 0")
grep -q CHILD <<<"$text" && fail "the parent's screen was not restored"
grep -qF "║  Keys and mouse presses are logged.   ║" <<<"$text" || fail "the box is gone"

send q
expect "key 1071"
expect "ended 0"
cooked "$work/stty" || fail "the terminal was left raw"

# Killed while it owns the terminal, the probe gives it back too.
start
shell=$(tmx list-panes -t probe -F '#{pane_pid}')
pid=$(ps -o pid= --ppid "$shell" | tr -d ' ')
[ -n "$pid" ] || fail "no probe process"
kill -TERM "$pid"
expect "ended 143"
cooked "$work/stty" || fail "a killed probe left the terminal raw"
echo "probe tmux: ok"
