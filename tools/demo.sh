#!/usr/bin/env bash
# demo.sh [--build] BUILD_DIR [JOBS]: renders the demo song from MIDI to WAV in the
# suite tree BUILD_DIR/ql: makes the song (MID\DEMO.MID), its instruments
# (DEMO\0.PRG, DEMO\32.PRG) and their samples (DEMO\DEMOLEAD.WAV, DEMO\DEMOBASS.WAV),
# then runs Scorecut and Songbake and says where the WAV file is. The demo menu
# DEMO\DEMO.MNU runs the same programs on the same files. With --build it
# first installs the missing packages, configures BUILD_DIR and builds the programs
# and tools that the demo needs (not the tests). One line a step; the output of a
# step is shown only when the step fails.
set -euo pipefail
with_build=false
if [ "${1:-}" = --build ]; then
  with_build=true
  shift
fi
build=${1:-build}
jobs=${2:-$(nproc)}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$build"
log=$(cd "$build" && pwd)/demo.log

# step TEXT COMMAND...: says what is done, runs the command with its output in the
# log; on failure shows the log and ends.
step() {
  local text=$1
  shift
  echo "$text"
  set +e
  (set -e; "$@") > "$log" 2>&1
  local status=$?
  set -e
  if [ $status -ne 0 ]; then
    cat "$log" >&2
    echo "make demo: failed: $text (the output above is also in $log)" >&2
    exit 1
  fi
}

if $with_build; then
  step "Checking the packages the build needs" bash "$source_dir/tools/install-deps.sh"
  step "Configuring $build" cmake -S "$source_dir" -B "$build" -G Ninja
  step "Building Scorecut, Songbake and the demo's tools" \
    cmake --build "$build" -j "$jobs" --target scorecut songbake mkmidi mkwav
fi

tree=$(cd "$build/ql" && pwd)

make_demo_files() {
  mkdir -p "$tree/DEMO" "$tree/MID" "$tree/LST" "$tree/SONG"
  "$build/tools/midi/mkmidi" "$tree/MID/DEMO.MID" 1 96 < "$source_dir/tools/demo/demo.txt"
  # One second of a tone each, 22050 Hz mono 16 bits: 200 and 400 bytes a period,
  # so the loop from byte 2000 to 39999 holds whole periods.
  "$build/tools/wav/mkwav" "$tree/DEMO/DEMOLEAD.WAV" 1 22050 16 220.5 1000 12000
  "$build/tools/wav/mkwav" "$tree/DEMO/DEMOBASS.WAV" 1 22050 16 110.25 1000 16000
  local shape="800 64 100 100 100 100 2 30 5 0 1 1 0 400 2000 40000 44000 2000 39998 16 1 22050"
  printf '# Demo lead: a tone at a4\r\nc0-g10 DEMOLEAD a4 %s\r\n' "$shape" > "$tree/DEMO/0.PRG"
  printf '# Demo bass: a tone at a3\r\nc0-g10 DEMOBASS a3 %s\r\n' "$shape" > "$tree/DEMO/32.PRG"
}

step "Making the demo song MID\\DEMO.MID, its instruments and their samples" make_demo_files
step "Converting it with Scorecut into LST\\DEMO.LST" "$tree/EXE/SCORECUT.EXE" DEMO /PRG 'DEMO\'
step "Rendering it with Songbake into SONG\\DEMO.WAV" "$tree/EXE/SONGBAKE.EXE" DEMO /WAV 'DEMO\'
rm -f "$log"
echo "The demo song is in $tree/SONG/DEMO.WAV"
