#!/usr/bin/env bash
# The unpacker refuses an entry whose size the archive cannot hold before it
# takes any memory for it: with little memory and a short time, a claimed 4 GB
# or 1 TB entry ends as a cut archive, not a run-time error.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
unpack=$QL_BUILD/standins/unpack/unpack
cd "$work"
# Under AddressSanitizer, which cannot start within a small address space, its
# own allocation limit stands in for the ulimit.
memory_limit() {
  if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:max_allocation_size_mb=256"
  else
    ulimit -v 262144
  fi
}
for size in 4294967296 999999999999; do
  printf 'QLPACK 1\nF %s a.txt\nabc' "$size" > BIG.DAT
  set +e
  out=$(memory_limit; timeout 5 "$unpack" -o BIG.DAT -d OUT 2>&1)
  rc=$?
  set -e
  [ $rc -eq 1 ] || fail "$size: exit $rc: $out"
  [ "$out" = $'Unpacking BIG.DAT to OUT\nUNPACK: BIG.DAT: archive cut short' ] || fail "$size: $out"
  [ ! -e OUT/a.txt ] || fail "$size: file written"
done
echo "unpack sizes: ok"
