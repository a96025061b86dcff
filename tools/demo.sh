#!/usr/bin/env bash
# Renders the demo song from MIDI to WAV in the suite tree BUILD_DIR/ql:
# makes the song (MID\DEMO.MID), its instruments (DEMO\0.PRG, DEMO\32.PRG) and
# their samples (WAV\DEMOLEAD.WAV, WAV\DEMOBASS.WAV), then runs Scorecut and
# Songbake and says where the WAV file is.
set -euo pipefail
build=${1:-build}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
tree=$(cd "$build/ql" && pwd)
mkdir -p "$tree/DEMO" "$tree/MID" "$tree/WAV" "$tree/LST" "$tree/SONG"

"$build/tools/midi/mkmidi" "$tree/MID/DEMO.MID" 1 96 < "$source_dir/tools/demo/demo.txt"
# One second of a tone each, 22050 Hz mono 16 bits: 200 and 400 bytes a period,
# so the loop from byte 2000 to 39999 holds whole periods.
"$build/tools/wav/mkwav" "$tree/WAV/DEMOLEAD.WAV" 1 22050 16 220.5 1000 12000
"$build/tools/wav/mkwav" "$tree/WAV/DEMOBASS.WAV" 1 22050 16 110.25 1000 16000
shape="800 64 100 100 100 100 2 30 5 0 1 1 0 400 2000 40000 44000 2000 39998 16 1 22050"
printf '# Demo lead: a tone at a4\r\nc0-g10 DEMOLEAD a4 %s\r\n' "$shape" > "$tree/DEMO/0.PRG"
printf '# Demo bass: a tone at a3\r\nc0-g10 DEMOBASS a3 %s\r\n' "$shape" > "$tree/DEMO/32.PRG"

"$tree/EXE/SCORECUT.EXE" DEMO /PRG 'DEMO\'
"$tree/EXE/SONGBAKE.EXE" DEMO
echo
echo "The demo song is in $tree/SONG/DEMO.WAV"
