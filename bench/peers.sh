#!/usr/bin/env bash
# Songbake against a peer renderer, fluidsynth, on the TimGM6mb SoundFont: the
# SoundFont becomes an instrument set of our own (sf2set), and each song is
# rendered by Scorecut (/D ALL:10) then Songbake at 44100 Hz 16-bit stereo, and
# by fluidsynth at the same format with reverb and chorus off. Prints one row a
# song: its length and key groups, the median whole-process wall time of RUNS
# runs (default 3) of each side, their ratio and the peak memory of each.
# Songs: bwv772, the longest and a mid-length planetblupi song, and a generated
# dense song (3 minutes, 25 tracks). Not a test; run it by hand:
#   bench/peers.sh [build dir]      (KEEP=1 keeps the scratch suite tree;
#   PROGRAMS=<dir> takes SCORECUT.EXE and SONGBAKE.EXE from another build's EXE
#   folder, for figures before and after a change)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$src/build}" && pwd)
runs=${RUNS:-3}
sf2=/usr/share/sounds/sf2/TimGM6mb.sf2
gain=0.4
cmake --build "$build" --target songbake scorecut sf2set mkdensesong >/dev/null

missing=()
[ -x /usr/bin/time ] || missing+=(time)
command -v fluidsynth >/dev/null || missing+=(fluidsynth)
[ -f "$sf2" ] || missing+=(timgm6mb-soundfont)
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get install -y -qq "${missing[@]}" >/dev/null
fi

work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"' EXIT
mkdir -p "$work"/{EXE,PRG,WAV,LST,SONG,MID,TEMP,PEER}
programs=$(cd "${PROGRAMS:-$build/ql/EXE}" && pwd)
cp "$programs/SCORECUT.EXE" "$programs/SONGBAKE.EXE" "$work/EXE/"
echo "instrument set: $("$build/bench/sf2set/sf2set" "$sf2" "$work")"
cd "$work"

# The song length in milliseconds: the first line of its event list.
songLength() { sed -n '1{s/\r//;p;q}' "LST/$1.LST"; }
convert() { ./EXE/SCORECUT.EXE /Q /D ALL:10 "$1" && songLength "$1"; }

# The planetblupi songs by length: the longest and the middle one.
blupi=()
for f in /usr/share/planetblupi/music/music00*.mid; do
  name=BLUPI$(basename "$f" .mid | tr -dc 0-9)
  cp "$f" "MID/$name.MID"
  blupi+=("$(convert "$name") $name")
done
mapfile -t byLength < <(printf '%s\n' "${blupi[@]}" | sort -n | cut -d' ' -f2)
songs=(BWV772 "${byLength[-1]}" "${byLength[$(( ${#byLength[@]} / 2 ))]}" DENSE)
cp /usr/share/doc/chuck-data/examples/midi/bwv772.mid MID/BWV772.MID
"$build/bench/densesong/mkdensesong" MID/DENSE.MID 180

# run LOG COMMAND...: runs the command under /usr/bin/time -v; prints the wall
# time in seconds (nanosecond clock) and the peak memory in KB.
run() {
  local log=$1
  shift
  local start end
  start=$(date +%s%N)
  /usr/bin/time -v -o "$log" "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000 )) $(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$log")"
}
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
seconds() { awk -v us="$1" 'BEGIN { printf "%.2f", us / 1e6 }'; }

printf '%-10s %8s %6s %10s %10s %10s %7s %9s %9s\n' song length keys scorecut songbake fluidsynth ratio "ours MB" "peer MB"
for song in "${songs[@]}"; do
  ours=() scs=() sbs=() peers=() oursKb=0 peerKb=0
  for _ in $(seq "$runs"); do
    read -r sc scKb < <(run time-sc.txt ./EXE/SCORECUT.EXE /Q /D ALL:10 "$song")
    read -r sb sbKb < <(run time-sb.txt ./EXE/SONGBAKE.EXE /Q "$song")
    read -r fl flKb < <(run time-fl.txt fluidsynth -ni -q -R 0 -C 0 -r 44100 -g "$gain" \
      -F "PEER/$song.WAV" "$sf2" "MID/$song.MID")
    scs+=("$sc") sbs+=("$sb") ours+=("$((sc + sb))") peers+=("$fl")
    oursKb=$(( scKb > oursKb ? scKb : oursKb )) oursKb=$(( sbKb > oursKb ? sbKb : oursKb ))
    peerKb=$(( flKb > peerKb ? flKb : peerKb ))
  done
  length=$(songLength "$song")
  keys=$(grep -c '^\[' "LST/$song.LST" || true)
  o=$(median "${ours[@]}") p=$(median "${peers[@]}")
  printf '%-10s %7.1fs %6d %9ss %9ss %9ss %6.2fx %9.1f %9.1f\n' "$song" "$(awk "BEGIN { print $length / 1000 }")" \
    "$keys" "$(seconds "$(median "${scs[@]}")")" "$(seconds "$(median "${sbs[@]}")")" "$(seconds "$p")" \
    "$(awk "BEGIN { print $o / $p }")" "$(awk "BEGIN { print $oursKb / 1024 }")" \
    "$(awk "BEGIN { print $peerKb / 1024 }")"
done
echo "scorecut + songbake = ours; ratio = ours / fluidsynth wall, medians of $runs runs;"
echo "peak memory = the larger of Scorecut's and Songbake's peak resident set, and fluidsynth's"
