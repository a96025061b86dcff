# The demo menu that ships in the suite tree: it reads without error, its first
# entry converts the demo song inside Pipewin and hands the song's and the list's
# names back to the function keys, and its second entry renders the song.
source "$QL_SOURCE/tests/runpick/e2e/lib.sh"

[ -f "$T/DEMO/DEMO.MNU" ] || fail "the suite tree has no DEMO\\DEMO.MNU"
# The demo song and its instruments, as make demo writes them.
mkdir "$T/build"
ln -s "$T" "$T/build/ql"
ln -s "$QL_BUILD/tools" "$T/build/tools"
bash "$QL_SOURCE/tools/demo.sh" "$T/build" > /dev/null
mv "$T/LST/DEMO.LST" "$T/demo.lst"
mv "$T/SONG/DEMO.WAV" "$T/demo.wav"

runpick "dump menu
key Enter
dump converted
key Space
key F1 Space F2 End
dump slots
key Down Enter
dump rendered
key Space Esc" 'DEMO\DEMO'
expect_rc 0 "Esc leaves the demo menu"

titles=""
for r in 2 3 4 5 6 7 8; do titles+="$(cells menu $r 3 19)|"; done
same "$titles" "Convert the song   |Render the song    |View the song      |Edit the lead      |\
Mixer levels       |Help viewer        |Close (Esc)        |" "the demo menu's entries"
same "$(cells menu 1 33 15)" " Quenlore demo " "the header"
same "$(row menu 25)" 'Q:\> EXE\SCORECUT DEMO /PRG DEMO\' "the first entry's command line"
same "$(row converted 25)" "                            Hit any key to continue!" "the pause after the run"
same "$(cells converted 16 22 3)" " P " "the Pipewin label"
same_file "$T/LST/DEMO.LST" "$T/demo.lst" "the event list converted from the menu"
same "$(row slots 25)" 'Q:\> EXE\SCORECUT DEMO /PRG DEMO\ DEMO DEMO' "File #1 and File #2 typed"
same "$(cells rendered 23 28 26)" "Line 156/156 (DEMOBASS): }" "Songbake's last line in the pane"
cmp -s "$T/SONG/DEMO.WAV" "$T/demo.wav" || fail "the song rendered from the menu differs from make demo's"
echo "demo menu test passed"
