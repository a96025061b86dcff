# Launching entries: the prefixes of the directives, the exchange file around a
# TEMPINHERIT run, Pipewin's command line, the pause after a failure, the tones,
# and the key slot files at the end.
source "$QL_SOURCE/tests/runpick/e2e/lib.sh"

mkdir -p "$T/WORK"
# SLOTS keeps the exchange file it was given and hands back a value for File #2.
fake SLOTS 'cp "$QLTEST_ROOT/TEMP/FNDELTA.TXT" "$QLTEST_ROOT/seen.txt"
printf "File #2\r\nSONG42\r\nUnknown\r\nx\r\n" > "$QLTEST_ROOT/TEMP/FNDELTA.TXT"
pwd >> "$QLTEST_LOG"'
fake FAIL3 'exit 3'
fake LOGARGS
# Pipewin itself is replaced by a fake that only logs its command line.
rm "$T/EXE/PIPEWIN.EXE"
fake PIPEWIN 'exit 1'
mv "$T/PIPEWIN.BAT" "$T/EXE/PIPEWIN.BAT"

menu TEST.MNU "Launch test" 0
entry TEST.MNU "Exchange" "WORK" "..\\SLOTS" "NSINHERIT" "TEMPINHERIT" "a b" "" "" "" "" ""
entry TEST.MNU "In Pipewin" "" "LOGARGS" "nsinherit" "tempinherit" "p q" "PIPEWIN" "" "" "" ""
entry TEST.MNU "Fails" "" "FAIL3" "" "" "" "" "DISK" "" "BEEP" ""
entry TEST.MNU "Cleared" "" "LOGARGS" "" "" "c" "CLEARSCR" "NOSWAP" "PAUSE" "" ""

runpick "key Enter
key F2
key Left
dump exchanged
key Down Enter
dump pipewin
key Space
key Down
dump before
click left
dump paused
key Space
dump after
key Down Enter
dump cleared
click left
click right" test /NS /TD TEMP
expect_rc 0 "the right button leaves"

same "$(sed -n 1,2p "$T/log")" 'SLOTS /TD Q:\TEMP\ /ns a b
'"$T/WORK" "the exchange entry's parameters and directory"
same "$(grep -c . "$T/seen.txt")" 20 "lines of the exchange file before the run"
same "$(sed -n 3,4p "$T/seen.txt")" $'File #2\r\n\r' "an empty slot in the exchange file"
same "$(row exchanged 25)" 'Q:\WORK> ..\SLOTS a b SONG42' "the value read back, typed by F2"
same "$(sed -n 3p "$T/log")" 'PIPEWIN N47F70725027923 LOGARGS /TD Q:\TEMP\ p q' "Pipewin's command line"
label=""
for r in $(seq 15 23); do label+="$(cells pipewin $r 22 3)|"; done
same "$label" "   | P | i | p | e | w | i | n |   |" "the Pipewin label"
same "$(attrs pipewin 15 | cut -c43-48)$(attrs pipewin 19 | cut -c43-48)" "3E3E3E303030" \
  "the label's attributes"

# A failing program brings the pause prompt, after the tones.
same "$(cells paused 1 71 9)" "─────────" "the frame line over Working"
same "$(row paused 25)" "                            Hit any key to continue!" "the pause prompt"
same "$(attrs paused 25 | cut -c55-106)" "$(printf '4F%.0s' $(seq 26))" "the prompt's attribute"
same_file "$T/after" "$T/before" "the screen after the pause"
same "$(head -6 "$T/trace")" "sound 220
delay 300
sound 440
delay 300
sound 880
delay 300" "the tones"

# CLEARSCR: a cleared screen with the prompt; PAUSE waits even after success.
same "$(head -24 "$T/cleared" | tr -d ' \n')" "" "the cleared screen"
same "$(row cleared 25)" "                            Hit any key to continue!" "the pause prompt"
same "$(sed -n 5p "$T/log")" "LOGARGS c" "the cleared entry's parameters"

# At the end: the filled slots only.
same "$(cat "$T/TEMP/TEST.INI")" $'File #2\r\nSONG42\r' "TEST.INI"

# Without /NS Pipewin is told so.
runpick "key Down Enter
key Space Esc" test /TD TEMP
same "$(sed -n 6p "$T/log")" 'PIPEWIN S47F70725027923 LOGARGS /TD Q:\TEMP\ p q' "Pipewin without /NS"

# Alt+H runs the help entry with the selected entry's help reference only, then
# gives back the edited command line and the mode.
rm "$T/log"
menu HELP.MNU "Help test" 3
entry HELP.MNU "Topic" "WORK" "LOGARGS" "" "" "t" "" "" "" "" "TOPIC1"
entry HELP.MNU "Other" "" "LOGARGS" "" "" "" "" "" "" "" ""
entry HELP.MNU "Viewer" "" "LOGARGS" "" "" "much longer parameters" "" "" "" "" ""
runpick "text u
key Ins Alt-H
dump helped
key Esc" help
same "$(cat "$T/log")" "LOGARGS TOPIC1" "the help entry's run"
same "$(row helped 25)" 'Q:\WORK> LOGARGS t u' "the command line after help"
same "$(cursor helped)" "cursor 25 21 0009 shown" "the cursor and mode after help"
sed -i "12s/3/4/" "$T/HELP.MNU"
rm "$T/log"
runpick "key Alt-H
key Esc" help
[ ! -e "$T/log" ] || fail "Alt+H with a help entry beyond the entries ran $(cat "$T/log")"
# What an entry prints is on the screen at its pause prompt, as a person sees it:
# at the cursor of the cleared screen, or over the menu, and after a failure too.
fake PRINTS 'echo "first line"
echo "second line" >&2
exit ${PRINTSCODE:-0}'
menu OUT.MNU "Output test" 0
entry OUT.MNU "Cleared" "" "PRINTS" "" "" "" "CLEARSCR" "NOSWAP" "PAUSE" "" ""
entry OUT.MNU "Failing" "" "PRINTS" "" "" "" "" "NOSWAP" "" "" ""
PRINTSCODE=2 runpick "key Enter
dump printed
key Space
key Down Enter
dump failed
key Space Esc" out
expect_rc 0 "the output menu"
same "$(row printed 1)|$(row printed 2)" " first line|second line" "the output on the cleared screen"
same "$(head -24 "$T/printed" | sed -n 3,24p | tr -d ' \n')" "" "nothing else on the cleared screen"
same "$(row printed 25)" "                            Hit any key to continue!" "the pause prompt under it"
same "$(cells failed 1 1 11)|$(cells failed 2 1 11)" "┌first line|second line" "the output over the menu"
same "$(cat "$T/out")" "" "nothing printed past the screen"
echo "launch test passed"
