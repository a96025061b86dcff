#!/usr/bin/env bash
# F1..F10 capture the current sample into the key slots, View hands its
# positions to Scopix and takes back what Scopix left, Help runs HELP; with /TD
# the exchange file names the PRG file at the end.
source "$(dirname "$0")/lib.sh"

td=$work/td
mkdir "$td"

# With the suite's own Scopix and HELP: the editor comes back after each.
voxed "key Enter
click left 5 7
dump before.txt
key Alt-V
key Esc
dump scopix.txt
key Alt-H
key Enter
dump help.txt
key Esc y" /TD "$(dosPath "$td")" test
expect "$rc" 0 "exit code with Scopix and HELP"
head -25 "$work/before.txt" >"$work/expected.txt"
cmp -s "$work/expected.txt" <(head -25 "$work/scopix.txt") || fail "the screen after Scopix: $(cat "$work/scopix.txt")"
cmp -s "$work/expected.txt" <(head -25 "$work/help.txt") || fail "the screen after HELP: $(cat "$work/help.txt")"

rm -f "$root"/EXE/SCOPIX.* "$root"/EXE/HELP.*
# Stand-ins: Scopix notes its command line, directory and the exchange file it
# was given, then leaves values of its own; HELP notes its command line.
cat >"$root/EXE/SCOPIX.BAT" <<BAT
printf '%s\\n' "\$*" >'$work/scopix.log'
pwd >>'$work/scopix.log'
cat '$td/FNDELTA.TXT' >'$work/given.txt'
printf 'Sample #3\\r\\n777\\r\\nSample #1\\r\\n12345678901234567890\\r\\n' >'$td/FNDELTA.TXT'
BAT
cat >"$root/EXE/HELP.BAT" <<BAT
printf '%s\\n' "\$*" >'$work/help.log'
pwd >>'$work/help.log'
BAT

voxed "key Enter
click left 5 7
key F1 Alt-F1
dump keys.txt
key Enter
key Alt-V
dump back.txt
key Alt-F2
dump keys2.txt
key Enter
key Alt-H
key Esc y" /TD "$(dosPath "$td")" test
expect "$rc" 0 "exit code"
expect "$(cells keys.txt 5 25 78)" " ┌$(printf '─%.0s' {1..18}) Function keys $(printf '─%.0s' {1..17})┐ " "window"
expect "$(cells keys.txt 9 28 61)" "F 1        Attack end           50" "F1"
expect "$(cells keys.txt 14 28 62)" "F 6        Loop end             150" "F6"
expect "$(cells keys.txt 18 28 60)" "F10        Rel                  1" "F10"
expect "$(attr keys.txt 28 9)$(attr keys.txt 60 9)$(attr keys.txt 79 10)" "1A1B08" "window colours"
expect "$(sed -n 1p "$work/scopix.log")" \
  "/TD $(dosPath "$td")\\ $(dosPath "$root")\\WAV\\SMALL /es 200" "Scopix's command line"
expect "$(sed -n 2p "$work/scopix.log")" "$root/WAV" "Scopix's directory"
expect "$(tr -d '\r' <"$work/given.txt" | paste -sd ' ')" \
  "Sample #1 50 Sample #2 100 Sample #3 150 Sample #4 200 Sample #5 100 Sample #6 150" "pairs given"
expect "$(row back.txt 7 | cut -c1-5)" "c5   " "the editor is back"
expect "$(cells keys2.txt 9 28 74)" "F 1        Attack end           123456789012345" "F1 from Scopix"
expect "$(cells keys2.txt 11 28 62)" "F 3        Sustain end          777" "F3 from Scopix"
expect "$(cells keys2.txt 10 28 62)" "F 2        Decay end            100" "F2 kept"
expect "$(sed -n 1p "$work/help.log")" "Voxed.TXT" "HELP's command line"
expect "$(sed -n 2p "$work/help.log")" "$root" "HELP's directory"
expect "$(cat "$td/FNDELTA.TXT")" $'PRG file\r\nTEST \r' "exchange file at the end"
echo "voxed view and help: ok"
