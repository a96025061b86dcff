#!/usr/bin/env bash
# bench/convert.sh [BUILD_DIR] [RUNS]: times Scorecut on the largest real MIDI
# file that the end-to-end tests use, in a scratch copy of the suite tree.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-20}
files=(/usr/share/doc/chuck-data/examples/midi/bwv772.mid /usr/share/planetblupi/music/*.mid)
largest=$(ls -S "${files[@]}" 2>/dev/null | head -n 1)
[ -n "$largest" ] || { echo "no real MIDI files: run tools/install-deps.sh" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/EXE" "$work/MID" "$work/PRG" "$work/LST"
cp "$build/ql/EXE/SCORECUT.EXE" "$work/EXE/"
cp "$largest" "$work/MID/BENCH.MID"
line='c0-g10 TONE c5 100 64 100 100 100 100 2 100 10 1 1 1 1 -1 -1 -1 -1 -1 -1 16 2 44100'
for p in $(seq 0 127); do
  printf '%s\r\n' "$line" > "$work/PRG/$p.PRG"
  printf '%s\r\n' "$line" > "$work/PRG/D$p.PRG"
done

echo "Scorecut on $largest ($(stat -c %s "$largest") bytes), $runs runs"
start=$(date +%s.%N)
for _ in $(seq "$runs"); do
  "$work/EXE/SCORECUT.EXE" /Q BENCH
done
end=$(date +%s.%N)
echo "LST lines with events: $(grep -c " " "$work/LST/BENCH.LST")"
awk -v s="$start" -v e="$end" -v n="$runs" \
  'BEGIN { printf "%.1f ms a run (%.3f s in all)\n", (e - s) * 1000 / n, e - s }'
