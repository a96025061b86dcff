#!/usr/bin/env bash
# A PRG file named on the command line is loaded, its cells and a comment are
# edited, and it is saved under a new name.
source "$(dirname "$0")/lib.sh"

voxed "dump loaded.txt
key Enter
click left 30 5
click left 30 5
dump dialog.txt
key Backspace Backspace Backspace
text 64.9
key Enter
click left 5 4
click left 5 4
text  edited
key Enter
key Alt-F Alt-S
key Backspace Backspace Backspace Backspace
text abc.prg
key Enter
dump saved.txt
key Esc Esc" test
expect "$rc" 0 "exit code"
expect "$(row loaded.txt 5)" "c3-b4    PIANO     c4        100       64        16        2         44100" "PIANO row"
expect "$(cells loaded.txt 7 1 32)" "c5       SMALL     c5        100" "SMALL row"
expect "$(attr loaded.txt 10 7)" "74" "an adjusted sample's name is red"
expect "$(row loaded.txt 13)" "░░░░░░░░░░░░░░░░░░░░░░░ │ Sample parameters modified! │ ░░░░░░░░░░░░░░░░░░░░░░░░" "warning"
expect "$(cells dialog.txt 5 30 53)" "│ 100                  │" "base volume dialog over the cell"
expect "$(cells dialog.txt 4 30 53)" "┌ Base volume [1-1023] ┐" "its title"
status=$(row saved.txt 25)
[[ $status == "File: $(dosPath "$root")\PRG\ABC.PRG "*" Line: 1" ]] || fail "status line: $status"
printf '%s\r\n' "# test instrument edited" \
  "c3-b4 PIANO c4 64 64 100 100 100 100 2 100 10 1 1 1 1 -1 -1 -1 -1 -1 -1 16 2 44100" \
  "   # indented" \
  "c5 SMALL c5 100 64 100 100 100 100 2 0 10 1 1 1 1 50 100 150 200 100 150 8 1 22050" \
  >"$work/expected"
cmp "$work/expected" "$root/PRG/ABC.PRG" || fail "saved file: $(cat -A "$root/PRG/ABC.PRG")"
echo "voxed edit and save: ok"
