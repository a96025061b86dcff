#!/usr/bin/env bash
# The picture-viewer wrappers with the viewer stand-in: Glowcard closes the
# picture with Esc after 18 ticks of the clock; Spyglass turns pointer moves into
# arrows (one per tick, horizontal first, none inside the parking square) and
# clicks into Space and Esc; without a mouse it feeds nothing; a missing or
# failing viewer ends both at once with exit code 1.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cp -r "$QL_TREE" "$work/ql"
cd "$work/ql"
export QL_MACHINE= QL_CLOCK=10:00:00
keys() { grep '^TPICEM key' "$1" | cut -d' ' -f3 | tr '\n' ' '; }

cat > "$work/glow.txt" <<'SCRIPT'
clock +0.9
dump glow1.txt
clock +0.1
SCRIPT
QL_SCRIPT=$work/glow.txt QL_TRACE=$work/glow.log ./EXE/GLOWCARD.EXE /e EXE\\..\\DOC\\FROG.GIF </dev/null \
  || fail "glowcard ended with $?"
grep -q 'EXE\\..\\DOC\\FROG.GIF (' "$work/glow1.txt" || fail "the viewer showed no picture"
[ "$(keys "$work/glow.log")" = "1B00 " ] || fail "glowcard keys: $(keys "$work/glow.log")"

# The start picture as QL.BAT names it, without its extension: the viewer finds
# the GIF file.
cp DOC/FROG.GIF EXE/QLSUN.GIF
QL_SCRIPT=$work/glow.txt ./EXE/GLOWCARD.EXE /e EXE\\QLsun </dev/null || fail "start picture: exit $?"
grep -q 'EXE\\QLSUN.GIF (' "$work/glow1.txt" || { cat "$work/glow1.txt"; fail "the start picture was not shown"; }

cat > "$work/spy.txt" <<'SCRIPT'
movepx 106 92
clock +0.06
movepx 107 99
clock +0.06
movepx 99 91
clock +0.06
movepx 80 120
clock +0.06
movepx 99 107
clock +0.06
click left
clock +0.06
SCRIPT
QL_SCRIPT=$work/spy.txt QL_TRACE=$work/spy.log ./EXE/SPYGLASS.EXE DOC\\FROG.GIF </dev/null \
  || fail "spyglass ended with $?"
[ "$(keys "$work/spy.log")" = "004D 0048 004B 0050 2000 " ] || fail "spyglass keys: $(keys "$work/spy.log")"

cat > "$work/right.txt" <<'SCRIPT'
click right
clock +0.06
SCRIPT
QL_SCRIPT=$work/right.txt QL_TRACE=$work/right.log ./EXE/SPYGLASS.EXE DOC\\FROG.GIF </dev/null \
  || fail "spyglass ended with $?"
[ "$(keys "$work/right.log")" = "1B00 " ] || fail "right click: $(keys "$work/right.log")"

# No mouse driver: the viewer runs untouched and takes the script's own key.
printf 'clock +2\nkey Enter\n' > "$work/nomouse.txt"
QL_MOUSE=none QL_SCRIPT=$work/nomouse.txt QL_TRACE=$work/nomouse.log ./EXE/SPYGLASS.EXE DOC\\FROG.GIF </dev/null \
  || fail "spyglass without mouse ended with $?"
[ "$(keys "$work/nomouse.log")" = "0D1C " ] || fail "without mouse: $(keys "$work/nomouse.log")"

# A viewer that fails (no such picture) and no viewer at all: both end at once
# with exit code 1 and say nothing.
rc_of() { set +e; out=$("$@" </dev/null 2>&1); rc=$?; set -e; }
for run in "./EXE/SPYGLASS.EXE DOC\\NONE.GIF" "./EXE/GLOWCARD.EXE DOC\\NONE.GIF"; do
  QL_SCRIPT=$work/right.txt rc_of $run
  [ $rc -eq 1 ] || fail "$run: exit $rc"
  [ -z "$out" ] || fail "$run said: $out"
done
rm EXE/TPICEM.EXE
for run in "./EXE/SPYGLASS.EXE DOC\\FROG.GIF" "./EXE/GLOWCARD.EXE"; do
  rc_of $run
  [ $rc -eq 1 ] || fail "$run without viewer: exit $rc"
  [ -z "$out" ] || fail "$run without viewer said: $out"
done
echo "wrappers: ok"
