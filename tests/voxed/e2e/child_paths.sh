#!/usr/bin/env bash
# What the programs Voxed starts are given: full paths, each one parameter, right
# from the directory the child runs in, for a temporary file outside TEMP in a
# directory with a blank, and a WAV directory and /TD typed relative.
source "$(dirname "$0")/lib.sh"

d=$(dosPath "$root")
mkdir "$root/MY OUT" "$root/TD"
# Stand-ins that note every parameter on a line of its own, and their directory.
mv "$root/EXE/SONGBAKE.EXE" "$root/EXE/SONGBAK2.EXE"
cat >"$root/EXE/SONGBAKE.BAT" <<BAT
for a in "\$@"; do printf '[%s]\\n' "\$a"; done >'$work/songbake.log'
exec "\$(dirname "\$0")/SONGBAK2.EXE" "\$@"
BAT
cat >"$root/EXE/TUNEOUT.BAT" <<BAT
for a in "\$@"; do printf '[%s]\\n' "\$a"; done >'$work/player.log'
pwd >>'$work/player.log'
BAT
rm -f "$root"/EXE/SCOPIX.*
cat >"$root/EXE/SCOPIX.BAT" <<BAT
for a in "\$@"; do printf '[%s]\\n' "\$a"; done >'$work/scopix.log'
pwd >>'$work/scopix.log'
BAT

bs=$(printf 'Backspace %.0s' {1..45})
voxed "key Enter
click left 5 5
key Alt-F Alt-T
key $bs
text MY OUT\\NOTE.WAV
key Enter
key Alt-W
key $bs
text WAV
key Enter
key Esc
key Alt-P Alt-D
text 1500
key Enter
key Alt-W
key Alt-L
key Esc
key Alt-V
key Esc y" /TD TD test
expect "$rc" 0 "exit code"
expect "$(cat "$work/songbake.log")" "[NOTE]
[/LST]
[$d\\MY OUT\\]
[/WAV]
[$d\\WAV\\]
[/Song]
[$d\\MY OUT\\]" "Songbake's parameters"
[ -s "$root/MY OUT/NOTE.LST" ] || fail "no test note beside the temporary file"
[ -s "$root/MY OUT/NOTE.WAV" ] || fail "Songbake wrote no NOTE.WAV beside it"
expect "$(cat "$work/player.log")" "[$d\\MY OUT\\NOTE.WAV]
$root/TEMP" "the player's parameter and directory"
expect "$(cat "$work/scopix.log")" "[/TD]
[$d\\TD\\]
[$d\\WAV\\PIANO]
[/es]
[$((200 * 44100 / 1000))]
$root/WAV" "Scopix's parameters and directory"
echo "voxed child paths: ok"
