#!/usr/bin/env bash
# bench/spectrum.sh [BUILD_DIR...]: times Specgrab and Specback of each build
# (default: build) on one 44.1 kHz 16-bit stereo tone of BENCH_SECONDS seconds
# (default 30), and numpy's real FFT of the same power-of-two length for both
# channels, in one run; prints each program's time over the plain FFT's.
# Needs python3-numpy (the Debian package); the tone comes from the first build's mkwav.
set -euo pipefail
[ $# -gt 0 ] || set -- build
seconds=${BENCH_SECONDS:-30}
python=/usr/bin/python3
"$python" -c 'import numpy' 2>/dev/null || { echo "numpy missing: apt-get install python3-numpy" >&2; exit 1; }
builds=()
for b in "$@"; do builds+=("$(cd "$b" && pwd)"); done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/EXE" "$work/WAV" "$work/DFT"
"${builds[0]}/tools/wav/mkwav" "$work/WAV/BENCH.WAV" 2 44100 16 441 $((seconds * 1000)) 12000
frames=$(( ($(stat -c %s "$work/WAV/BENCH.WAV") - 44) / 4 ))

plain=$("$python" - "$frames" <<'PY'
import sys, time
import numpy as np
frames = int(sys.argv[1])
n = 2
while n < frames:
    n *= 2
x = np.random.default_rng(1).standard_normal((2, n))
best = None
for _ in range(3):
    t = time.perf_counter()
    for channel in x:
        np.fft.rfft(channel)
    t = time.perf_counter() - t
    best = t if best is None or t < best else best
print(best)
PY
)
echo "$seconds s of 44.1 kHz 16-bit stereo ($frames frames)"
awk -v p="$plain" 'BEGIN { printf "plain FFT, both channels: %.3f s\n", p }'

# Seconds that the command takes.
timed() {
  local start end
  start=$(date +%s.%N)
  "$@"
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { print e - s }'
}

cd "$work"
for b in "${builds[@]}"; do
  cp "$b/ql/EXE/SPECGRAB.EXE" "$b/ql/EXE/SPECBACK.EXE" EXE/
  grab=$(timed EXE/SPECGRAB.EXE /Q BENCH)
  back=$(timed EXE/SPECBACK.EXE /Q BENCH OUT)
  echo "$b:"
  awk -v g="$grab" -v k="$back" -v p="$plain" 'BEGIN {
    printf "  Specgrab: %.3f s = %.1f x the plain FFT\n", g, g / p
    printf "  Specback: %.3f s = %.1f x the plain FFT\n", k, k / p }'
  sha256sum DFT/BENCH.DFT WAV/OUT.WAV | sed 's/^/  /'
done
