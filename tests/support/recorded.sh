# Tests of outputs that are fixed to the byte, against checksums recorded in a
# file beside the test. Source it from the test; it makes a scratch copy of the
# suite tree ($T, inside $work) and goes there.
#   recorded_start FILE   the checksum file, as a path beside the test
#   recorded_check NOW    compares the checksums in NOW with the recorded ones;
#                         with RECORD=1 it writes them as the recorded ones
#                         instead (only when a change of output is meant)
recorded_start() {
  sums=$1
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  T=$work/ql
  cp -r "$QL_TREE" "$T"
  cd "$T"
}

recorded_check() {
  if [ -n "${RECORD:-}" ]; then
    cp "$1" "$sums"
    echo "recorded $(wc -l < "$sums") checksums in $sums"
    return 0
  fi
  if ! diff "$sums" "$1"; then
    echo "FAIL: outputs differ from the recorded ones"
    return 1
  fi
  echo "$(wc -l < "$sums") outputs as recorded"
}
