#!/usr/bin/env bash
# Note blocks built ahead on several threads change nothing a render shows: the
# same WAV bytes, progress lines, error, message and exit code as the render
# that builds each block itself when its key group comes (QL_THREADS=1), for a
# whole song, for XMS that runs out in the middle of it and for errors in a
# later key group.
source "$(dirname "$0")/lib.sh"

# A 4-second song of five instruments and 40 key groups.
"$QL_BUILD/tools/benchsong/mkbenchsong" "$root" 4
cp "$root/LST/BENCH.LST" "$work/bench.lst"

# same NAME LABEL [VAR=VALUE...]: renders LST\NAME.LST with one thread, two
# threads and one per core, with the options in $options and the environment
# settings added, and expects all three to show the same; the one-thread
# render's output stays in $work/one.
options=""
same() {
  local name=$1 label=$2 threads
  shift 2
  for threads in 1 2 ""; do
    set +e
    (cd "$root" && env "$@" QL_THREADS=$threads timeout 60 ./EXE/SONGBAKE.EXE $name OUT $options) \
      >"$work/out$threads" 2>&1
    echo "exit $?" >>"$work/out$threads"
    set -e
    [ -e "$root/SONG/OUT.WAV" ] && mv "$root/SONG/OUT.WAV" "$work/wav$threads"
    cmp -s "$work/out1" "$work/out$threads" ||
      fail "$label: the output with QL_THREADS=${threads:-unset} differs: $(diff "$work/out1" "$work/out$threads" | head -n 5)"
    if [ -e "$work/wav1" ]; then
      cmp -s "$work/wav1" "$work/wav$threads" || fail "$label: the WAV with QL_THREADS=${threads:-unset} differs"
    fi
  done
  cp "$work/out1" "$work/one"
  rm -f "$work"/wav*
}

# ends LABEL LINES MESSAGE: the one-thread render printed LINES progress lines
# and ended with MESSAGE.
ends() {
  expect "$(grep -c '   Line ' "$work/one")" "$2" "$1: progress lines"
  expect "$(tail -n 2 "$work/one" | head -n 1)" "$3" "$1: message"
}

same BENCH "the whole song"
ends "the whole song" 205 "   Line 205/205 (ORGAN): }"
# The rest at a smaller output format, which takes less time.
options="/22K /M"
same BENCH "XMS for the first nine key groups" QL_XMS=500
ends "XMS for the first nine key groups" 54 "   ERROR: Failed to allocate XMS note block."

# variant LINE TEXT: the song with line LINE replaced by TEXT, as LST\BAD.LST.
variant() {
  awk -v n="$1" -v t="$2" 'NR == n { printf "%s\r\n", t; next } { print }' "$work/bench.lst" \
    >"$root/LST/BAD.LST"
}

# Key lines of the third instrument (BASS, base key 36), each after groups of
# it that build fine: three octaves and more down, eight octaves up, no number;
# and an event that cannot be read in its second group.
cases=(
  "120|-5|   ERROR: Upsampling out of range (3 octaves).|120"
  "120|132|   ERROR: Pitch shift out of range.|120"
  "120|x|   ERROR: Illegal key value.|120"
  "103|187 VOL x|   ERROR: Illegal event data in LST file.|103"
)
for c in "${cases[@]}"; do
  IFS='|' read -r line text message lines <<<"$c"
  variant "$line" "$text"
  same BAD "line $line as '$text'"
  ends "line $line as '$text'" "$lines" "$message"
done
# The fourth instrument (BELL), whose sample is converted ahead while the
# third plays: a sample that is not there, one whose header is not a WAV's,
# one shorter than its header says (a fatal read error), and an instrument
# line that cannot be read.
bell=$(awk '/^\{/ { blocks++; if (blocks == 4) { print NR + 1; exit } }' "$work/bench.lst")
bellLine=$(sed -n "${bell}p" "$work/bench.lst" | tr -d '\r')
cp "$root/WAV/BELL.WAV" "$root/WAV/NOTWAV.WAV"
printf 'RIFX' | dd of="$root/WAV/NOTWAV.WAV" conv=notrunc status=none
head -c 30000 "$root/WAV/BELL.WAV" >"$root/WAV/CUT.WAV"
cases=(
  "${bellLine/BELL/NOSUCH}|   ERROR: Can not open sample file."
  "${bellLine/BELL/NOTWAV}|   ERROR: Sample file is not WAV."
  "${bellLine/BELL/CUT}|"
  "${bellLine/BELL 72/BELL 200}|   ERROR: Illegal base key."
)
for c in "${cases[@]}"; do
  IFS='|' read -r text message <<<"$c"
  variant "$bell" "$text"
  same BAD "line $bell as '$text'"
  if [ -n "$message" ]; then
    ends "line $bell as '$text'" "$bell" "$message"
  else
    grep -q "ERROR: Generic screwup" "$work/one" || fail "line $bell as '$text': no run-time error"
  fi
done
echo "songbake threads: ok"
