#!/usr/bin/env bash
# A small disk under the output: what its free space cannot hold is refused
# before it is written, and where the room a note takes cannot be foreseen, the
# write that finds the disk full ends the render. Each time the previous output
# stays as it was and the disk holds nothing else.
source "$(dirname "$0")/lib.sh"

full=$work/full
mkdir "$full"
mount -t tmpfs -o size=256k tmpfs "$full" 2>/dev/null || { echo "skipped: no tmpfs mount here"; exit 77; }
trap 'umount "$full"; cleanup' EXIT
f=$(dosPath "$full")

lst GOOD 0 "$tone"
songbake /Q GOOD OUT /SONG "$f"
expect "$rc" 0 "the previous render"
cp "$full/OUT.WAV" "$work/previous"

# SILENT: two seconds of silence; NOTE: a note that plays in its loop for three
# seconds; WOBBLE: the same with a vibrato that, for all the room check can
# tell, may end the note any time, so it goes on until the disk is full.
lst SILENT 2000 "$tone"
lst NOTE 500 "$tone" "0 ON 100" "3000 OFF 0"
lst WOBBLE 500 "$wobble" "0 ON 100" "1 MOD 127" "3000 OFF 0"
for name in SILENT NOTE WOBBLE; do
  songbake "$name" OUT /SONG "$f"
  expect "$rc" 1 "$name: exit code"
  case $name in
    SILENT) expect "$last" "$noRoom" "$name: message" ;;
    *) expect "$last" "$screwup" "$name: message" ;;
  esac
  expect "$(files "$full")" "OUT.WAV" "$name: files on the disk"
  cmp -s "$full/OUT.WAV" "$work/previous" || fail "$name: the previous output was changed"
done

# A disk that tells of more room than it has: the silence that does not fit
# is refused when the file takes its room, as a short write of it would be.
QL_DISKFREE=100000000 songbake SILENT OUT /SONG "$f"
expect "$rc" 1 "SILENT on a disk short of the room it tells: exit code"
expect "$last" "$noRoom" "SILENT on a disk short of the room it tells: message"
expect "$(files "$full")" "OUT.WAV" "SILENT on a disk short of the room it tells: files"
cmp -s "$full/OUT.WAV" "$work/previous" || fail "SILENT on a disk short of the room it tells: the previous output was changed"

# The vibrato note does play on, and is whole where the disk has the room; the
# free space that the disk reports is no reason to refuse it up front.
QL_DISKFREE=100000 songbake /Q WOBBLE
expect "$rc" 0 "the vibrato note on a disk with room"
expect "$(stat -c %s "$root/SONG/WOBBLE.WAV")" 557056 "the vibrato note's length"
echo "songbake full disk: ok"
