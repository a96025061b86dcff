# Shared set-up of Voxed's end-to-end tests: a private copy of the suite tree
# with a test instrument, and Voxed run from it under a script.
set -euo pipefail
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
root=$work/ql
cp -r "$QL_TREE" "$root"
mkwav=$QL_BUILD/tools/wav/mkwav
fail() { echo "FAIL: $*" >&2; exit 1; }

# The host path as Voxed's DOS layer spells it.
dosPath() { printf 'C:%s' "$1" | tr / '\\'; }

# The test instrument: a comment, PIANO (16-bit stereo 44100), an indented
# comment, SMALL (a line saying 16-bit stereo 44100 for an 8-bit mono 22050 file).
"$mkwav" "$root/WAV/PIANO.WAV" 2 44100 16 440 200
"$mkwav" "$root/WAV/SMALL.WAV" 1 22050 8 440 100
printf '%s\r\n' "# test instrument" \
  "c3-b4 piano c4 100 64 100 100 100 100 2 100 10 1 1 1 1 -1 -1 -1 -1 -1 -1 16 2 44100" "" \
  "   # indented" \
  "c5 SMALL c5 100 64 100 100 100 100 2 0 10 1 1 1 1 400 800 1200 1600 800 1200 16 2 44100" \
  >"$root/PRG/TEST.PRG"

# voxed SCRIPT [ARGS...]: runs Voxed with the script's lines (dumps land in
# $work); its exit code goes to $rc, its output to $work/out.
voxed() {
  printf '%s\n' "$1" >"$work/script.txt"
  shift
  set +e
  (cd "$work" && QL_SCRIPT=$work/script.txt QL_MACHINE= timeout 60 "$root/EXE/VOXED.EXE" "$@" \
    </dev/null >"$work/out" 2>"$work/err")
  rc=$?
  set -e
}

# row DUMP N: text row N of a screen dump; cells DUMP ROW FROM TO: its columns
# FROM..TO; attr DUMP COL ROW: the cell's attribute.
export LC_ALL=C.UTF-8
row() { sed -n "$2p" "$work/$1"; }
cells() {
  local r
  r=$(row "$1" "$2")
  r=$r$(printf '%80s' '')
  printf '%s' "${r:$(($3 - 1)):$(($4 - $3 + 1))}"
}
attr() { sed -n "$((25 + $3))p" "$work/$1" | cut -c$((2 * $2 - 1))-$((2 * $2)); }
expect() { [ "$1" = "$2" ] || fail "$3: got '$1', expected '$2'"; }
