#!/usr/bin/env bash
# A conversion that is killed or fails while it writes a long LST file leaves the
# previous file byte for byte and no finished-looking new one; the next run works.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
root=$work/ql
mkdir -p "$root"/{EXE,MID,PRG,LST,TEMP}
cp "$QL_TREE"/EXE/* "$root/EXE/"
printf 'c0-g10 PIANO c4 100 64 100 100 100 100 2 100 10 1 1 1 1 -1 -1 -1 -1 -1 -1\r\n' > "$root/PRG/0.PRG"
mkmidi=$QL_BUILD/tools/midi/mkmidi
# A short song, and a long one: 128 held notes through 20000 bends, each bend an
# event of every note (about 35 MB of LST).
printf 'track\n0 90 3C 64\n96 80 3C 00\n0 FF 2F 00\n' | "$mkmidi" "$root/MID/SHORT.MID" 0 96
awk 'BEGIN { print "track"; for (k = 0; k < 128; k++) printf "0 90 %X 64\n", k;
             for (i = 0; i < 20000; i++) printf "1 E0 %X 40\n", i % 128; print "0 FF 2F 00" }' \
  | "$mkmidi" "$root/MID/LONG.MID" 0 96
lst=$root/LST/LONG.LST
temporary=$root/LST/LONG.\$\$\$
(cd "$work" && ql/EXE/SCORECUT.EXE short long) || fail "the short song did not convert"
cp "$lst" "$work/previous.lst"

# kill_midway SIGNAL: starts the long conversion, waits until its temporary file
# exists and kills it with SIGNAL.
kill_midway() {
  (cd "$work" && exec ql/EXE/SCORECUT.EXE long) &
  local pid=$! tries=0
  while [ ! -e "$temporary" ]; do
    tries=$((tries + 1))
    [ $tries -le 1000 ] || { kill -KILL $pid; fail "no temporary file"; }
    sleep 0.01
  done
  kill -"$1" $pid
  local status=0
  wait $pid || status=$?
  [ $status -gt 128 ] || fail "$1: the conversion ended with $status before it was killed"
  cmp -s "$lst" "$work/previous.lst" || fail "$1: the previous LST was changed"
}

kill_midway TERM
[ ! -e "$temporary" ] || fail "TERM: the temporary file was left"
kill_midway KILL

# A disk that fills after 2 MB of the list.
set +e
out=$(cd "$work" && trap '' XFSZ && ulimit -f 2048 && ql/EXE/SCORECUT.EXE long 2>&1)
rc=$?
set -e
[ $rc -eq 1 ] || fail "full disk: exit $rc"
[ "$out" = $'\n   ERROR: Generic screwup. Exiting program.' ] || fail "full disk: $out"
cmp -s "$lst" "$work/previous.lst" || fail "full disk: the previous LST was changed"
[ ! -e "$temporary" ] || fail "full disk: the temporary file was left"

# The next run writes the whole list.
(cd "$work" && ql/EXE/SCORECUT.EXE long) || fail "the long song did not convert"
[ "$(tail -c 6 "$lst")" = $']\r\n}\r' ] || fail "the long LST is not complete"
[ "$(grep -c BND "$lst")" -eq $((128 * 20000)) ] || fail "the long LST lacks events"
[ ! -e "$temporary" ] || fail "the temporary file was left"
echo "scorecut interrupted: ok"
