# Editing the command line and typing slot values: what the entry then runs with.
source "$QL_SOURCE/tests/runpick/e2e/lib.sh"

fake LOGARGS
menu TEST.MNU "Editing" 0
entry TEST.MNU "Log" "" "LOGARGS" "" "" "song /M" "" "NOSWAP" "" "" ""
entry TEST.MNU "Full row" "" "LOGARGS" "" "" "$(printf 'w%.0s' $(seq 66))" "" "NOSWAP" "" "" ""
long=$(printf 'c%.0s' $(seq 78))
entry TEST.MNU "Too long" "" "$long" "" "" "zz" "" "NOSWAP" "" "" ""
printf 'File #3\r\nA1\r\n' > "$T/TEMP/FNDELTA.TXT"

# Row 25 is "Q:\> LOGARGS song /M": the editable text starts at column 14, the
# cursor starts at column 22.
runpick "key End Backspace
text 8b
key Home Ins
text S
key Ins Right Right Right F3
key F4 Del
dump edited
key Enter
key Down End
text x
key Backspace Backspace
dump full
key Left Del Enter
key Down
text k
dump long
key Enter Space Esc" test
expect_rc 0 "Esc leaves"

same "$(row edited 25)" 'Q:\> LOGARGS SongA1/8b' "the edited row"
same "$(cursor edited)" "cursor 25 20 0809 shown" "cursor after the slot value"
# Typing at column 80 replaces that character; Backspace at column 80 blanks it
# and the cursor stays.
same "$(row full 25)" 'Q:\> LOGARGS '"$(printf 'w%.0s' $(seq 65))" "the full row"
same "$(cursor full)" "cursor 25 79 0809 shown" "cursor after two Backspaces at column 80"
same "$(cat "$T/log")" "LOGARGS SongA1/8b
LOGARGS $(printf 'w%.0s' $(seq 64))" "the parameters the entries ran with"
# A command line longer than the row: editing stays on column 80.
same "$(row long 25)" 'Q:\> '"${long:0:74}k" "the row of a too long command"
same "$(cursor long)" "cursor 25 80 0809 shown" "the cursor on a too long command"
# A slot value holding control characters types only its printable ones: the
# Esc, the NUL (which would start the extended key Up with the H) and the tab
# neither leave, move nor run anything.
printf 'File #3\r\nA\033B\000HC\tD\r\n' > "$T/TEMP/FNDELTA.TXT"
printf 'File #4\r\nx\033\r\n' > "$T/TEMP/TEST.INI"
rm -f "$T/log"
# (End lets the typed keys be read before the dump.)
runpick "key F3 F4 End
dump controls
key Esc" test
expect_rc 0 "Esc leaves"
same "$(row controls 25)" 'Q:\> LOGARGS song /M ABHCDx' "the printable characters of the values"
[ ! -e "$T/log" ] || fail "a slot value ran the entry: $(cat "$T/log")"
echo "editing test passed"
