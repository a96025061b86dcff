#!/usr/bin/env bash
# Songs that cannot be stored are refused at once, before the file grows: notes
# at extreme times, songs longer than the disk's room or the 4 GB a WAV header
# can tell. A refused render leaves the previous output as it was and no
# temporary file; a file-size limit that no room check foresees ends the
# render the same way.
source "$(dirname "$0")/lib.sh"
song=$root/SONG

lst GOOD 1000 "$tone" "0 ON 100" "600 OFF 0"
songbake /Q GOOD OUT
expect "$rc" 0 "the previous render"
cp "$song/OUT.WAV" "$work/previous"

# refused NAME MESSAGE [TARGET]: Songbake refuses NAME within a second; TARGET
# (OUT.WAV or ABSENT.WAV) is as it was and nothing else is left in SONG.
refused() {
  local name=$1 message=$2 target=${3:-OUT.WAV}
  songbake "$name" "${target%.WAV}"
  expect "$rc" 1 "$name: exit code"
  expect "$last" "$message" "$name: message"
  [ "$ms" -lt 1000 ] || fail "$name: refused after $ms ms"
  expect "$(files "$song")" "OUT.WAV" "$name: files in SONG"
  cmp -s "$song/OUT.WAV" "$work/previous" || fail "$name: the previous output was changed"
}

lst EARLY 0 "$tone" "-2147483648 ON 100" "50 OFF 0"
lst LATE 100 "$tone" "0 ON 100" "2147483647 OFF 0"
lst BENT 100 "$tone" "0 ON 100" "10 BND 4096" "2147483647 OFF 0"
lst LONG 2147483647 "$tone"
for name in EARLY LATE BENT; do
  refused $name "$screwup"
  refused $name "$screwup" ABSENT.WAV
done
refused LONG "$noRoom"
refused LONG "$noRoom" ABSENT.WAV

# The free space that the disk reports: a song and a note that fit, and ones
# that do not, refused before they are written.
lst FITS 1000 "$tone" "0 ON 100" "4000 OFF 0"
lst NOTE 1000 "$tone" "0 ON 100" "10000 OFF 0"
lst SILENT 6000 "$tone" "0 ON 100" "100 OFF 0"
export QL_DISKFREE=1000000
refused NOTE "$screwup"
refused SILENT "$noRoom"
songbake /Q FITS FITS
expect "$rc" 0 "a song that fits the free space"
rm "$song/FITS.WAV"
unset QL_DISKFREE

# A file-size limit: nothing tells the room check of it, so the write that
# fails ends the render, without a trace of it.
limited() {
  local name=$1 message=$2
  set +e
  (trap '' XFSZ; ulimit -f 512; cd "$root" && exec ./EXE/SONGBAKE.EXE "$name" OUT) >"$work/out" 2>&1
  rc=$?
  set -e
  expect "$rc" 1 "$name under a file-size limit: exit code"
  expect "$(grep . "$work/out" | tail -n 1)" "$message" "$name under a file-size limit: message"
  expect "$(files "$song")" "OUT.WAV" "$name under a file-size limit: files in SONG"
  cmp -s "$song/OUT.WAV" "$work/previous" || fail "$name under a file-size limit: the output was changed"
}
limited FITS "$screwup"
limited SILENT "$noRoom"

# A target that cannot be created is still the destination's error, and the
# directory in its place is left alone.
mkdir "$song/DIR.WAV"
songbake GOOD DIR
expect "$rc" 1 "a directory as the target"
expect "$last" "   ERROR: Can not open destination file." "a directory as the target"
[ -d "$song/DIR.WAV" ] || fail "the directory is gone"
rmdir "$song/DIR.WAV"
expect "$(files "$song")" "OUT.WAV" "files in SONG"
echo "songbake refusals: ok"
