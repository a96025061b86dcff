#!/usr/bin/env bash
# Times Songbake on a long generated song: 64 s at 44100 Hz 16-bit stereo, five
# instruments of all sample formats, 40 keys. Prints whole-process wall and CPU
# time and peak memory. Not a test; run it by hand: bench/render.sh [build dir]
# (KEEP=1 keeps the scratch suite tree with the song and its render.)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$src/build}" && pwd)
cmake --build "$build" --target songbake mkbenchsong >/dev/null
if [ ! -x /usr/bin/time ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get install -y -qq time >/dev/null
fi
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"' EXIT
cp -r "$build/ql/." "$work/"
"$build/tools/benchsong/mkbenchsong" "$work"
cd "$work"
/usr/bin/time -v -o time.txt ./EXE/SONGBAKE.EXE /Q BENCH
field() { sed -n "s/^[[:space:]]*$1: //p" time.txt; }
wall=$(field 'Elapsed (wall clock) time (h:mm:ss or m:ss)')
user=$(field 'User time (seconds)')
sys=$(field 'System time (seconds)')
rss=$(field 'Maximum resident set size (kbytes)')
echo "Songbake bench: $(grep -c . LST/BENCH.LST) LST lines, $(stat -c %s SONG/BENCH.WAV) bytes of WAV"
echo "  wall time   $wall"
echo "  CPU time    $(awk "BEGIN { print $user + $sys }") s (user $user s, system $sys s)"
echo "  peak memory $rss KB"
echo "  output md5  $(md5sum SONG/BENCH.WAV | cut -d' ' -f1)"
