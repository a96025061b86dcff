#!/usr/bin/env bash
# A full disk under the test note, the exchange file and a saved PRG: each write
# that fails is an ERROR box, the old files stay whole, nothing is started, and
# the editor goes on; at the end a clean session still ends with exit code 0.
source "$(dirname "$0")/lib.sh"

full=$work/full
mkdir "$full"
mount -t tmpfs -o size=64k tmpfs "$full" 2>/dev/null || { echo "skipped: no tmpfs mount here"; exit 77; }
trap 'umount "$full"; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
printf 'old note\r\n' >"$full/NOTE.LST"
printf 'old\r\npairs\r\n' >"$full/FNDELTA.TXT"
cp "$root/PRG/TEST.PRG" "$full/TEST.PRG"
cp "$full/NOTE.LST" "$full/FNDELTA.TXT" "$full/TEST.PRG" "$work/"
dd if=/dev/zero of="$full/FILL" bs=4k status=none 2>/dev/null || true
rm -f "$root"/EXE/SCOPIX.*
printf 'touch "%s"\n' "$work/scopix.ran" >"$root/EXE/SCOPIX.BAT"

f=$(dosPath "$full")
boxText() { row "$1" 13 | grep -o '│ .* │' | sed 's/^│ //; s/ │$//'; }
bs=$(printf 'Backspace %.0s' {1..45})
voxed "key Enter
click left 5 7
key Alt-F Alt-T
key $bs
text $f\\NOTE.WAV
key Enter
key Alt-S Enter y
dump save.txt
key Enter Esc
key Alt-P Alt-D
text 1500
key Enter
key Alt-W
dump render.txt
key Enter
dump menu.txt
key Esc
key Alt-V
dump view.txt
key Enter
key Esc
dump quit.txt
key y" /PRG "$f" /TD "$f" test
expect "$rc" 0 "exit code"
[ -s "$work/out" ] && grep -q "Generic screwup" "$work/out" && fail "Voxed ended with: $(cat "$work/out")"
expect "$(boxText save.txt)" "Can not write to $f\\TEST.PRG!" "saving"
expect "$(boxText render.txt)" "Can not write to $f\\NOTE.LST!" "the test note"
expect "$(cells menu.txt 3 9 30)" "│ Duration      1500 │" "the Play menu goes on"
[[ $(cat "$work/menu.txt") == *" Pipewin "* ]] && fail "Pipewin was started"
expect "$(boxText view.txt)" "Can not write to $f\\FNDELTA.TXT!" "View"
[ -e "$work/scopix.ran" ] && fail "Scopix was started"
expect "$(boxText quit.txt)" "Changes not saved - quit anyway? (Y/N)" "the editor went on"
for file in NOTE.LST FNDELTA.TXT TEST.PRG; do
  cmp "$work/$file" "$full/$file" || fail "$file was changed"
done
expect "$(ls "$full")" "FILL
FNDELTA.TXT
NOTE.LST
TEST.PRG" "files on the full disk"
echo "voxed full disk: ok"
