#!/usr/bin/env bash
# The installer from the distribution: missing archives are listed and abort;
# a full run unpacks into a new home directory on drive D:, creates the working
# directories, runs the setup program there (which writes QL.BAT) and ends.
source "$(dirname "$0")/lib.sh"
make_dist

# A run without two archives.
mkdir "$work/partial"
cp "$work/dist"/* "$work/partial/"
rm "$work/partial/CONV.DAT" "$work/partial/MID.DAT"
printf 'key Space\n' > "$work/partial.txt"
install partial "$work/partial"
[ $rc -eq 1 ] || fail "missing archives: exit $rc"
grep -q '^   FATAL ERROR: File Conv.DAT missing.$' "$work/partial.end" \
  || { cat "$work/partial.end"; fail "Conv.DAT not listed"; }
grep -q '^   FATAL ERROR: File MID.DAT missing.$' "$work/partial.end" || fail "MID.DAT not listed"
grep -q '^   Installation aborted!$' "$work/partial.end" || fail "no abort text"

# A full run: another directory, D:\NO\SUCH refused, D:\MUSIC\QL taken and created.
cat > "$work/full.txt" <<'SCRIPT'
key Space
key x
text d:\no\such\dir
key Enter
dump nopath.txt
text d:\music\ql
key Enter
key Enter
key Enter
dump created.txt
key Space
key Enter
# the setup program, run by the installer, goes on with this script
key Space
key Space
key x
key Enter
key Space
key Enter
key Enter
key y
# the SVGA test: the viewer runs under Spyglass and ends with Space
key Enter
key Space
key Space
key Enter
key Enter
dump back.txt
key Enter
SCRIPT
install full
[ $rc -eq 0 ] || { cat "$work/full.out"; fail "the installation ended with $rc"; }
grep -q '^   ERROR: There is no path to directory$' "$work/nopath.txt" || { cat "$work/nopath.txt"; fail "no path error"; }
grep -q '^          D:\\NO\\SUCH\\DIR\\$' "$work/nopath.txt" || fail "no path directory"
home=$work/d/MUSIC/QL
[ -x "$home/EXE/SONGBAKE.EXE" ] || fail "programs not unpacked"
[ -x "$home/QLSETUP.EXE" ] || fail "setup program not unpacked"
[ -f "$home/EXE/QLINTRO.WAV" ] || fail "jingle not unpacked"
# (DOS names: a directory that came with MAIN.DAT may be spelt SONG, not Song)
for d in LST Song Temp WAV DFT DOC MID PRG CONV DEMO; do ls "$home" | grep -qix "$d" || fail "no $d"; done
grep -q '^  D:\\MUSIC\\QL\\Temp$' "$work/created.txt" || { cat "$work/created.txt"; fail "created list"; }
grep -q '^   Back in QL Install!' "$work/back.txt" || fail "not back in the installer"
grep -q "That's all! In order to run Quenlore," "$work/full.end" || fail "no final notes"
[ "$(sed -n 26p "$home/QL.BAT" | tr -d '\r')" = 'EXE\Volux /M 200 /W 200' ] || fail "QL.BAT line 26"
[ "$(sed -n 6p "$home/QL.BAT" | tr -d '\r')" = 'SET GO32=EMU D:\MUSIC\QL\EXE\EMU387 NODPMI' ] \
  || fail "QL.BAT line 6: $(sed -n 6p "$home/QL.BAT")"
# QL.BAT's start picture command (commented out here: no SVGA was chosen), run in
# the home directory, shows the shipped picture.
[ "$(sed -n 32p "$home/QL.BAT" | tr -d '\r')" = 'REM EXE\Glowcard /e EXE\QLsun' ] || fail "QL.BAT line 32"
printf 'clock +0.5\ndump sun.dump\nclock +0.5\n' > "$work/sun.txt"
(cd "$home" && QL_CLOCK=10:00:00 QL_SCRIPT=$work/sun.txt ./EXE/GLOWCARD.EXE /e 'EXE\QLsun' </dev/null >/dev/null 2>&1) \
  || fail "the start picture command ended with $?"
grep -q 'EXE\\QLSUN.GIF (' "$work/sun.dump" || { cat "$work/sun.dump"; fail "no start picture"; }
echo "install: ok"
