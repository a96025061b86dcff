#!/usr/bin/env bash
# The render is fixed to the bit: these songs, converted and rendered at every
# output format, must give the bytes recorded in render_checksums.sha256.
# RECORD=1 writes that file anew from the current build (only when a change of
# output is meant).
set -euo pipefail
source "$QL_SOURCE/tests/support/recorded.sh"
recorded_start "$(cd "$(dirname "$0")" && pwd)/render_checksums.sha256"

# A generated song of 16 s: five instruments of every sample format, loops,
# envelopes, pressure, volume, pan, expression, vibrato, bends and releases.
"$QL_BUILD/tools/benchsong/mkbenchsong" "$T" 16

# Real MIDI files through Scorecut, with every program played by the looped
# piano or strings and the drums by the bell.
shape=" 100 64 100 100 100 100 2 100 10 0 1 1 0 400 2000 40000 44000 2000 39998"
for p in $(seq 0 127); do
  if [ "$p" -lt 40 ]; then line="c0-g10 PIANO c4$shape 16 1 44100"
  else line="c0-g10 STRINGS g3$shape 16 2 44100"; fi
  printf '%s\r\n' "$line" > "PRG/$p.PRG"
  printf 'c0-g10 BELL c5%s 16 1 22050\r\n' "$shape" > "PRG/D$p.PRG"
done
songs=()
n=0
for mid in /usr/share/doc/chuck-data/examples/midi/bwv772.mid /usr/share/planetblupi/music/music00[0-9].mid; do
  n=$((n + 1))
  cp "$mid" "MID/REAL$n.MID"
  ./EXE/SCORECUT.EXE REAL$n /D ALL:10 > /dev/null
  songs+=(REAL$n)
done

# name|options: every output format, the filter factors and amplitudes on the
# generated song; the real songs at the full format and at one small one.
renders=()
for rate in "" /22K /11K; do
  for bits in "" /8B; do
    for ch in "" /M; do renders+=("BENCH|$rate $bits $ch"); done
  done
done
for opt in "/N 1" "/N 2" "/N 4" "/A 0.3" "/A 2.5" "/A 9 /8B" "/N 3 /22K /M"; do
  renders+=("BENCH|$opt")
done
renders+=("REAL1|" "REAL1|/11K /M /8B" "REAL2|" "REAL5|/22K")

# Each render into its own song directory, several at once.
i=0
for r in "${renders[@]}"; do
  i=$((i + 1))
  mkdir -p "OUT$i"
  printf '%s\n' "$i|$r"
done | xargs -P "$(nproc)" -I{} bash -c '
  IFS="|" read -r i name opt <<<"{}"
  ./EXE/SONGBAKE.EXE /Q $name /SONG OUT$i $opt || echo "render $i ($name $opt) ended with $?"
'

{
  for s in "${songs[@]}"; do echo "$(sha256sum < "LST/$s.LST" | cut -d' ' -f1)  LST $s"; done
  i=0
  for r in "${renders[@]}"; do
    i=$((i + 1))
    name=${r%%|*}
    echo "$(sha256sum < "OUT$i/$name.WAV" | cut -d' ' -f1)  WAV $r"
  done
} > "$work/now.sha256"

recorded_check "$work/now.sha256"
