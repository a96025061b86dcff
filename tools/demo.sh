#!/usr/bin/env bash
# Renders the demo song in the assembled suite tree and says where it is.
set -euo pipefail
build=${1:-build}
tree=$(cd "$build/ql" && pwd)
printf '3000\r\n' > "$tree/LST/DEMO.LST"
"$tree/EXE/SONGBAKE.EXE" DEMO
echo
echo "The demo song is $tree/SONG/DEMO.WAV"
