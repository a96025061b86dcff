#!/usr/bin/env bash
# The Play menu: the test note's settings, "Write to disk" through Pipewin and
# Songbake, and "Launch player".
source "$(dirname "$0")/lib.sh"

# The player stand-in notes its command line and its directory.
cat >"$root/EXE/TUNEOUT.BAT" <<BAT
printf '%s\\n' "\$1" >'$work/player.log'
pwd >>'$work/player.log'
BAT

voxed "key Enter
click left 5 5
key Alt-P
dump menu.txt
key Alt-W
dump nothing.txt
key Enter
key Alt-D
text 1500
key Enter
key Alt-V
key Backspace Backspace
text 100
key Enter
key Alt-M
key Backspace
text 10
key Enter
key Alt-C Alt-S Alt-B
dump set.txt
key Alt-W
dump written.txt
key Alt-L
key Esc
click left 5 7
key Alt-P
dump small.txt
key Esc Esc y" test
expect "$rc" 0 "exit code"
expect "$(cells menu.txt 3 9 30)" "│ Duration         0 │" "duration at start"
expect "$(cells menu.txt 10 9 30)" "│ Sampling rate  44k │" "rate at start"
expect "$(cells menu.txt 12 9 30)" "│ Launch player      │" "last item"
expect "$(cells nothing.txt 13 30 50)" "│ Nothing to write! │" "a zero duration writes nothing"
expect "$(cells set.txt 3 11 28)" "Duration      1500" "duration"
expect "$(cells set.txt 7 11 28)" "Modulation      10" "modulation"
expect "$(cells set.txt 8 11 28)" "Bits             8" "bits"
expect "$(cells set.txt 9 11 28)" "Channels         1" "channels"
expect "$(cells set.txt 10 11 28)" "Sampling rate  11k" "rate"
printf '%s\r\n' 1500 "{" "PIANO 48 100 64 100 100 100 100 2 100 10 1 1 1 1 -1 -1 -1 -1 -1 -1" "[" 36 \
  "0 ON 100" "0 MOD 10" "1500 OFF 64" "]" "}" >"$work/expected.lst"
cmp "$work/expected.lst" "$root/TEMP/TEMP.LST" || fail "test note: $(cat -A "$root/TEMP/TEMP.LST")"
[ -s "$root/TEMP/TEMP.WAV" ] || fail "Songbake wrote no TEMP.WAV"
# 8-bit mono 11025 Hz, as the options asked
expect "$(od -An -tu2 -j22 -N2 "$root/TEMP/TEMP.WAV" | tr -d ' ')" 1 "rendered channels"
expect "$(od -An -tu4 -j24 -N4 "$root/TEMP/TEMP.WAV" | tr -d ' ')" 11025 "rendered rate"
expect "$(cells written.txt 3 9 30)" "│ Duration      1500 │" "the menu is back after the render"
expect "$(sed -n 1p "$work/player.log")" "$(dosPath "$root")\\TEMP\\TEMP.WAV" "player's command line"
expect "$(sed -n 2p "$work/player.log")" "$root/TEMP" "player's directory"
expect "$(cells small.txt 7 11 28)" "Modulation       0" "a sample that cannot modulate resets it"
expect "$(attr small.txt 28 7)" "70" "and shows it in black"
echo "voxed play: ok"
