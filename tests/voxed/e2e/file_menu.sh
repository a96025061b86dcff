#!/usr/bin/env bash
# The File menu: a setting changed and kept in VOXED.INI, saving over an
# existing file refused, a failed load leaving the editor empty, New PRG, Quit.
source "$(dirname "$0")/lib.sh"

bs=$(printf 'Backspace %.0s' {1..45})
voxed "key Enter
key Alt-F
dump menu.txt
key Alt-P
key $bs
text PRG
key Enter
key Alt-K
key y
key Alt-S Enter
dump exists.txt
key n
key Alt-L
dump discard.txt
key y
key Backspace Backspace Backspace Backspace
text missing
key Enter
dump failed.txt
key Enter
key Alt-N
dump new.txt
key Alt-Q" test
expect "$rc" 0 "exit code"
expect "$(cells menu.txt 2 1 19)" " ┌───────────────┐ " "menu box"
expect "$(cells menu.txt 3 1 19)" " │ New PRG       │ " "first item"
expect "$(cells menu.txt 11 1 19)" " │ Quit          │ " "last item"
expect "$(attr menu.txt 4 3)$(attr menu.txt 5 3)" "747F" "hot letter in red"
expect "$(cells exists.txt 13 24 57)" "│ File exists - overwrite? (Y/N) │" "existing file"
expect "$(cells discard.txt 13 18 62)" "│ Changes not saved - discard anyway? (Y/N) │" "unsaved changes"
expect "$(cells failed.txt 13 28 53)" "│ Can not open PRG file. │" "failed load"
expect "$(cells new.txt 4 21 30)" "░░░░░░░░░░" "empty editor"
expect "$(cells new.txt 3 1 19)" " │ New PRG       │ " "the menu stays open"
expect "$(cells new.txt 25 15 35)" " QL Voxed Version 1.0" "status line without an instrument"
d=$(dosPath "$root")
expect "$(cat "$root/TEMP/VOXED.INI")" $'PRG\\\r\n'"$d"$'\\WAV\\\r\n'"$d"$'\\TEMP\\TEMP.WAV\r\n'"$d"$'\\EXE\\TUNEOUT.BAT\r' \
  "kept options"
[ "$(tr -d '\r' <"$root/PRG/TEST.PRG" | head -1)" = "# test instrument" ] || fail "TEST.PRG was overwritten"
echo "voxed file menu: ok"

# Directories longer than the dialogs' 39 columns: they scroll in the box and
# are taken, used and kept whole.
long=a-directory-name-longer-than-the-dialog-box
mkdir "$root/PRG/$long" "$root/WAV/$long"
sed 's/# test instrument/# from the long directory/' "$root/PRG/TEST.PRG" >"$root/PRG/$long/TEST.PRG"
cp "$root/WAV/PIANO.WAV" "$root/WAV/SMALL.WAV" "$root/WAV/$long/"
voxed "key Enter
key Alt-F Alt-P
key $bs
text $d\\PRG\\$long
dump typed.txt
key Enter
key Alt-W
key $bs
text $d\\WAV\\$long
key Enter
key Alt-K y
key Alt-L y
key Backspace Backspace Backspace Backspace
text test
key Enter
key Enter
key Esc
dump loaded.txt
key Esc y" test
expect "$rc" 0 "exit code"
expect "$(cells typed.txt 12 18 60)" "│ ${long:$((${#long} - 39))} │" "the dialog shows the end of the text"
expect "$(row loaded.txt 4)" "# from the long directory" "loaded from the long PRG directory"
expect "$(tr -d '\r' <"$root/TEMP/VOXED.INI" | sed -n 1,2p)" "$d\\PRG\\$long\\
$d\\WAV\\$long\\" "kept options"
echo "voxed long settings: ok"

# A settings file that cannot be written ends Voxed through its run-time error
# report.
rm -r "$root/TEMP"
voxed "key Enter Alt-F Alt-K y" test
expect "$rc" 1 "exit code after a failed write"
expect "$(cat "$work/out")" $'\n   ERROR: Generic screwup. Exiting program.' "run-time error report"
echo "voxed run-time error: ok"
