#!/usr/bin/env bash
# Scopix's plots are fixed to the pixel: whole views and zoomed ones of a long
# 16-bit stereo song and an 8-bit mono one must give the pictures recorded in
# plot_checksums.sha256. RECORD=1 writes that file anew from the current build.
set -euo pipefail
source "$QL_SOURCE/tests/support/recorded.sh"
recorded_start "$(cd "$(dirname "$0")" && pwd)/plot_checksums.sha256"
"$QL_BUILD/tools/benchsong/mkbenchsong" "$T" 24
./EXE/SONGBAKE.EXE /Q BENCH /SONG WAV /A 0.2
cp LST/BENCH.LST LST/SMALL.LST
./EXE/SONGBAKE.EXE /Q SMALL /SONG WAV /M /8B /11K /A 0.3

# The views: the whole file, zoomed in and paged, zoomed vertically, zoomed out
# past the whole, and home again.
for song in BENCH SMALL; do
  cat > "$work/$song.txt" <<SCRIPT
png $work/$song-whole.png
key Up
key Up
png $work/$song-in2.png
key PgDn
key PgDn
png $work/$song-page.png
key 8
key 8
png $work/$song-tall.png
key Down
key Down
key Down
key Down
key Down
png $work/$song-out.png
key Home
png $work/$song-home.png
key Esc
SCRIPT
  QL_SCRIPT=$work/$song.txt QL_CLOCK=08:00 ./EXE/SCOPIX.EXE "WAV\\$song" > /dev/null
done
(cd "$work" && sha256sum ./*.png | sed 's| \./| |') > "$work/now.sha256"

recorded_check "$work/now.sha256"
