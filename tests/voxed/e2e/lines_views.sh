#!/usr/bin/env bash
# Adding and deleting lines in an empty editor, switching views, and the quit
# confirmation.
source "$(dirname "$0")/lib.sh"

voxed "key Alt-E
dump empty.txt
key Alt-A
dump kind.txt
key Alt-D
dump first.txt
key Alt-A Alt-B Alt-C
key Alt-A Alt-A Alt-D
dump three.txt
click left 5 6
key F1
dump nosample.txt
key Enter
key Alt-E
dump envelope.txt
key Alt-D
dump deleted.txt
key Esc
dump quit.txt
key n
dump stays.txt
click right
dump again.txt
key y"
expect "$rc" 0 "exit code"
expect "$(row empty.txt 2)" "$(printf '░%.0s' {1..80})" "a view switch without lines does nothing"
expect "$(cells kind.txt 3 16 26)" "│ Comment │" "the kind chooser at (16, 2)"
expect "$(row first.txt 4)" "c0-g10   EMPTY     c4        64        64        16        2         44100" "default sample"
expect "$(attr first.txt 10 4)" "74" "EMPTY in red"
expect "$(attr first.txt 1 4)" "7F" "the new line is current"
expect "$(cells three.txt 4 1 14)" "c0-g10   EMPTY" "line 1"
expect "$(cells three.txt 5 1 14)" "c0-g10   EMPTY" "line 2, a copy of the sample before it"
expect "$(row three.txt 6)" "#" "line 3, the comment added below line 1"
expect "$(attr three.txt 1 5)" "7F" "the line added above is current"
expect "$(attr nosample.txt 1 6)" "7F" "a click selects the comment line"
expect "$(row three.txt 25 | grep -o 'Line: [0-9]*')" "Line: 2" "status line"
expect "$(cells nosample.txt 13 29 51)" "│ No sample selected! │" "F1 needs a sample"
expect "$(cells three.txt 13 1 10)" "$(printf '░%.0s' {1..10})" "no box"
expect "$(cells envelope.txt 2 1 39)" "Key(s)   Att Dec Sus Rel Attack   Decay" "envelope headers"
expect "$(cells envelope.txt 4 1 38)" "c0-g10   1   1   1   1   None     None" "envelope values"
expect "$(attr envelope.txt 57 1)" "30" "the view's name is highlighted"
envelopeRow="c0-g10   1   1   1   1   None     None     None     None     None     None"
expect "$(row deleted.txt 4)" "$envelopeRow" "line 1 stays"
expect "$(row deleted.txt 5)" "$envelopeRow" "line 2 stays"
expect "$(cells deleted.txt 6 1 4)" "░░░░" "the last line, the comment, is gone"
expect "$(row deleted.txt 25 | grep -o 'Line: [0-9]*')" "Line: 2" "the line before becomes current"
expect "$(cells quit.txt 13 20 61)" "│ Changes not saved - quit anyway? (Y/N) │" "quit asks"
expect "$(cells stays.txt 13 1 4)" "░░░░" "No keeps the editor"
expect "$(cells again.txt 13 20 61)" "│ Changes not saved - quit anyway? (Y/N) │" "the right button asks too"
echo "voxed lines and views: ok"
