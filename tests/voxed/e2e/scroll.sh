#!/usr/bin/env bash
# Scrolling by one line from clicks above and below the table, paging, and the
# pointer keys between the column stops.
source "$(dirname "$0")/lib.sh"

for n in $(seq 1 30); do printf '# row %s\r\n' "$n"; done >"$root/PRG/LONG.PRG"
voxed "click left 40 25
dump down.txt
key PgDn
dump paged.txt
click left 8 1
dump up.txt
click left 40 2
key PgUp
dump top.txt
click left 40 2
dump still.txt
move 72 10
key Right
key Enter
key Enter
dump edit.txt
key Esc Esc" long
expect "$rc" 0 "exit code"
expect "$(row down.txt 4)" "# row 2" "a click on row 25 scrolls down"
expect "$(row paged.txt 4)" "# row 22" "PgDn moves 20 lines"
expect "$(cells paged.txt 13 1 4)" "░░░░" "the rest is shaded"
expect "$(row up.txt 4)" "# row 21" "a click between the menu names scrolls up"
expect "$(row top.txt 4)" "# row 1" "PgUp back to the top"
expect "$(row still.txt 4)" "# row 1" "no scrolling above the first line"
# Right from column 72 goes to column 1; Enter selects line 7, Enter again edits
# the comment in place, the cursor behind its text.
expect "$(row edit.txt 10)" "# row 7" "comment in the editor"
expect "$(row edit.txt 51 | cut -d' ' -f1-3,5)" "cursor 10 8 shown" "editor's cursor"
echo "voxed scrolling: ok"
