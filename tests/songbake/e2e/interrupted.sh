#!/usr/bin/env bash
# A render killed half-way leaves the previous output as it was: SIGTERM takes
# the temporary file with it, after SIGKILL it may stay behind, and the next
# render still works and leaves nothing but its output.
source "$(dirname "$0")/lib.sh"
song=$root/SONG

lst QUICK 1000 "$tone" "0 ON 100" "600 OFF 0"
songbake /Q QUICK OUT
expect "$rc" 0 "the previous render"
cp "$song/OUT.WAV" "$work/previous"

# SLOW: two hundred key groups over a ten-second sample, each building its
# note block anew: a render of a second or more, also with its note blocks
# built on all cores.
"$mkwav" "$root/WAV/LONG.WAV" 1 44100 16 440 10000
{
  printf '%s\r\n' 1000 '{' "${tone/TONE/LONG}"
  for _ in $(seq 200); do printf '%s\r\n' '[' 61 '0 ON 100' '100 OFF 0' ']'; done
  printf '}\r\n'
} >"$root/LST/SLOW.LST"

# killed SIGNAL STATUS [THREADS]: starts the slow render (with QL_THREADS set
# to THREADS when given), sends SIGNAL once its temporary file is there, and
# expects the render to end with STATUS.
killed() {
  local signal=$1 status=$2 threads=${3:-} pid tries=0
  (cd "$root" && QL_THREADS=$threads exec ./EXE/SONGBAKE.EXE /Q SLOW OUT) &
  pid=$!
  while [ ! -e "$song/OUT.\$\$\$" ]; do
    tries=$((tries + 1))
    [ $tries -le 1000 ] || { kill -KILL $pid; fail "no temporary file after 10 s"; }
    kill -0 $pid 2>/dev/null || fail "the render ended before its temporary file was seen"
    sleep 0.01
  done
  kill -"$signal" $pid
  set +e
  wait $pid 2>/dev/null
  rc=$?
  set -e
  expect "$rc" "$status" "exit status after SIG$signal"
  cmp -s "$song/OUT.WAV" "$work/previous" || fail "SIG$signal: the previous output was changed"
}

for threads in 1 ""; do
  killed TERM 143 $threads
  expect "$(files "$song")" "OUT.WAV" "files in SONG after SIGTERM (QL_THREADS=$threads)"
done
killed KILL 137
files "$song" | grep -qvxF -e 'OUT.WAV' -e 'OUT.$$$' && fail "after SIGKILL: $(files "$song")"

lst NEXT 500 "$tone" "0 ON 100" "300 OFF 0"
songbake /Q NEXT
expect "$rc" 0 "the next render"
songbake /Q NEXT OUT
expect "$rc" 0 "the next render over the old output"
cmp -s "$song/OUT.WAV" "$song/NEXT.WAV" || fail "the next render's output"
expect "$(files "$song")" "NEXT.WAV
OUT.WAV" "files in SONG after the next render"
echo "songbake interrupted: ok"
