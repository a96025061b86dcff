#!/bin/sh
# TUNEOUT.BAT, the stand-in for the external player: it cannot make a sound, so it
# notes the file it was asked to play, a line per run, in TEMP\TUNEOUT.LOG under
# the suite root (the parent of its own directory).
log="$(dirname "$0")/../TEMP/TUNEOUT.LOG"
printf '%s\n' "$*" >> "$log"
