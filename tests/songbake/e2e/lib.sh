# Shared set-up of Songbake's end-to-end tests: a private copy of the suite tree
# with a short looped sample, songs of one key written on the spot, and Songbake
# run from the tree's root.
set -euo pipefail
work=$(mktemp -d)
cleanup() { [ -n "${KEEP:-}" ] || rm -rf "$work"; }
trap cleanup EXIT
root=$work/ql
cp -r "$QL_TREE" "$root"
mkwav=$QL_BUILD/tools/wav/mkwav
unset QL_DISKFREE
fail() { echo "FAIL: $*" >&2; exit 1; }
expect() { [ "$1" = "$2" ] || fail "$3: got '$1', expected '$2'"; }

# The host path as the DOS layer spells it.
dosPath() { printf 'C:%s' "$1" | tr / '\\'; }

# TONE: 200 ms of 16-bit mono at 44100 Hz, looped from byte 2000 to 12000 and
# released up to 17000, so that a note plays on as long as its events last.
# WOBBLE: the same sample with a vibrato of full depth and a release that ends
# before the loop does; the loop's three copies in the master block keep the
# note in its loop, but a rate of up to twice the plain one could carry it out.
"$mkwav" "$root/WAV/TONE.WAV" 1 44100 16 440 200
tone="TONE 60 100 64 100 0 0 0 2 0 0 1 1 1 1 0 1000 16000 17000 2000 12000"
wobble="TONE 60 100 64 100 0 0 0 2 100 100 1 1 1 1 0 1000 8000 8000 2000 12000"

# lst NAME DURATION INSTRUMENT EVENT...: a song of one key group, key 60.
lst() {
  local name=$1 duration=$2 instrument=$3
  shift 3
  printf '%s\r\n' "$duration" '{' "$instrument" '[' 60 "$@" ']' '}' >"$root/LST/$name.LST"
}

# songbake ARGS...: runs Songbake from the root; the exit code goes to $rc, the
# last line of its output to $last, the time it took in milliseconds to $ms.
songbake() {
  local t0
  t0=$(date +%s%N)
  set +e
  (cd "$root" && timeout 60 ./EXE/SONGBAKE.EXE "$@") >"$work/out" 2>"$work/err"
  rc=$?
  set -e
  ms=$((($(date +%s%N) - t0) / 1000000))
  last=$(grep . "$work/out" | tail -n 1 || true)
}

screwup="   ERROR: Generic screwup. Exiting program."
noRoom="   ERROR: Can not extend destination file."

# The files of a directory, one a line.
files() { ls -A "$1" | sort; }
