# The menu screen: layout and attributes, the key slot files read at start, the
# function-keys window, the Close row and the selection by pointer and keys.
source "$QL_SOURCE/tests/runpick/e2e/lib.sh"

mkdir -p "$T/WORK"
menu TEST.MNU "  Screen test  " 0
entry TEST.MNU "Render the song" "WORK\\" "SONGBAKE" "" "" "  song /M" "" "" "" "" "" \
  "Renders the song." "  Indented second line." "$(printf '%060d' 0)"
entry TEST.MNU "A title of twenty-five ch" "" "SCORECUT" "" "" "" "" "" "" "" ""
entry TEST.MNU "Third" "" "X" "" "" "p" "" "" "" "" ""
printf 'File #1\r\nINIVAL\r\nFile #2\r\nOLD\r\n' > "$T/TEMP/TEST.INI"
printf 'File #2\r\nNEW\r\nfile #3\r\nlower\r\nFile #9\r\nNINE\r\n' > "$T/TEMP/FNDELTA.TXT"

runpick "dump start
key Alt-F1
dump fkeys
key Esc
dump closed
move 3 12
dump close
key Down
dump down
key PgUp
dump pgup
key Esc" test

expect_rc 0 "Esc leaves"
same_file "$T/start" "$EXPECTED/screen_start.dump" "the start screen"
same_file "$T/fkeys" "$EXPECTED/screen_fkeys.dump" "the function-keys window"
same_file "$T/closed" "$T/start" "the screen after closing the window"

# The pointer below the Close row selects the Close row.
same "$(row close 2)" "│ Render the song     │ Hit Enter or click Left/Right mouse button to leave.   │" \
  "the hint on the Close row"
same "$(attrs close 5 | cut -c5-42)" "$(printf '1F%.0s' $(seq 19))" "Close row highlight"
same "$(row close 25)" 'Q:\>' "prompt on the Close row"
same "$(cursor close)" "cursor 25 6 0809 shown" "cursor on the Close row"
same_file "$T/down" "$T/close" "Down on the Close row"
same "$(row pgup 25)" 'Q:\WORK> SONGBAKE   song /M' "PgUp selects entry 1"
same "$(cursor pgup)" "cursor 25 28 0809 shown" "cursor after the parameters"

# At the end only the filled slots are written, the menu's .INI first.
expected=$'File #1\r\nINIVAL\r\nFile #2\r\nNEW\r\nFile #9\r\nNINE\r'
same "$(cat "$T/TEMP/TEST.INI")" "$expected" "TEST.INI"
same "$(cat "$T/TEMP/FNDELTA.TXT")" "$expected" "FNDELTA.TXT"
echo "screen test passed"
