#!/usr/bin/env bash
# Saving and naming that must not lose or break anything: a save that runs into
# the file-size limit keeps the old file and the edits, an empty file name is
# refused, and the WAV file editor refuses a name that is no PRG token.
source "$(dirname "$0")/lib.sh"

# An instrument larger than the limit below (about 20 KB of comments).
{
  printf '%s\r\n' "# big instrument" \
    "c3-b4 PIANO c4 100 64 100 100 100 100 2 100 10 1 1 1 1 -1 -1 -1 -1 -1 -1 16 2 44100"
  for i in $(seq 300); do printf '# comment line %03d, long enough to fill the file up quickly\r\n' "$i"; done
} >"$root/PRG/BIG.PRG"
cp "$root/PRG/BIG.PRG" "$work/big.orig"
# The text of the message box on row 13.
boxText() { row "$1" 13 | grep -o '│ .* │' | sed 's/^│ //; s/ │$//'; }
clear=$(printf 'Backspace %.0s' $(seq 12))

# Writes stop at 12 KB; the signal is ignored, so a write beyond fails (EFBIG).
limited() {
  rc=0
  (
    trap '' XFSZ
    ulimit -f 12
    voxed "$@"
    exit "$rc"
  ) || rc=$?
}
limited "click left 30 5
click left 30 5
key $clear
text 64
key Enter
key Alt-F Alt-S
key Enter
key y
dump failed.txt
key Enter
key Esc
dump editor.txt
key Esc
dump quit.txt
key y" big
expect "$rc" 0 "exit code after a failed save"
grep -q "Generic screwup" "$work/out" && fail "a failed save ends Voxed: $(cat "$work/out")"
bigPath="$(dosPath "$root")\\PRG\\BIG.PRG"
expect "$(boxText failed.txt)" "Can not write to $bigPath!" "error box"
expect "$(cells editor.txt 5 1 32)" "c3-b4    PIANO     c4        64 " "the edit is kept"
expect "$(boxText quit.txt)" \
  "Changes not saved - quit anyway? (Y/N)" "the changes are still unsaved"
cmp "$work/big.orig" "$root/PRG/BIG.PRG" || fail "the old file was changed"
expect "$(ls "$root/PRG")" "BIG.PRG
TEST.PRG" "files left in PRG"

# An empty name is refused and writes nothing; the status line keeps TEST.PRG.
voxed "key Enter
key Alt-F Alt-S
key $clear
key Enter
dump empty.txt
key Enter Esc
dump after.txt
key Esc y" test
expect "$rc" 0 "exit code"
expect "$(boxText empty.txt)" \
  "Can not write to $(dosPath "$root")\\PRG\\.PRG!" "empty name"
[[ $(row after.txt 25) == "File: $(dosPath "$root")\PRG\TEST.PRG "* ]] || fail "status: $(row after.txt 25)"
expect "$(ls "$root/PRG")" "BIG.PRG
TEST.PRG" "files left in PRG"

# The WAV file editor: an empty name or one with a blank is refused even when
# such a file exists.
cp "$root/WAV/PIANO.WAV" "$root/WAV/A B.WAV"
cp "$root/WAV/PIANO.WAV" "$root/WAV/.WAV"
wavDir="$(dosPath "$root")\\WAV\\"
voxed "key Enter
click left 12 5
click left 12 5
key $clear
text a b
key Enter
dump blank.txt
key Enter
click left 12 5
key $clear
key Enter
dump nameless.txt
key Enter
dump table.txt
key Esc y" test
expect "$rc" 0 "exit code"
expect "$(boxText blank.txt)" "Can not open ${wavDir}A B.WAV!" "name with a blank"
expect "$(boxText nameless.txt)" "Can not open ${wavDir}.WAV!" "empty name"
expect "$(cells table.txt 5 10 19)" "PIANO     " "the sample keeps its name"
echo "voxed save refusals: ok"
