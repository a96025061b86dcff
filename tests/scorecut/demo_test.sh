#!/usr/bin/env bash
# make demo's script on a copy of the suite tree: the song converts and renders.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/build/ql"
cp -r "$QL_TREE/EXE" "$work/build/ql/"
ln -s "$QL_BUILD/tools" "$work/build/tools"
out=$(bash "$QL_SOURCE/tools/demo.sh" "$work/build")
grep -q "The demo song is in $work/build/ql/SONG/DEMO.WAV" <<<"$out"
[ "$(head -n 1 "$work/build/ql/LST/DEMO.LST")" = $'10000\r' ]
[ "$(grep -c '^{' "$work/build/ql/LST/DEMO.LST")" = 2 ]
[ "$(head -c 4 "$work/build/ql/SONG/DEMO.WAV")" = RIFF ]
[ "$(stat -c %s "$work/build/ql/SONG/DEMO.WAV")" -ge $((10000 * 1764 / 10)) ]
# The demo is heard: most of its 16-bit data is not silence.
sounding=$(tail -c +45 "$work/build/ql/SONG/DEMO.WAV" | od -An -v -tx2 -w2 | grep -vc ' 0000$' || true)
[ "$sounding" -gt $(( $(stat -c %s "$work/build/ql/SONG/DEMO.WAV") / 8 )) ] || { echo "the demo is silent" >&2; exit 1; }
