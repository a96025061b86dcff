#!/usr/bin/env bash
# QLSETUP from the suite root: the questions answered by a script, a second round
# through the questions, the device list's beep, and the QL.BAT it writes; Esc aborts
# without touching QL.BAT.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cp -r "$QL_TREE" "$work/ql"
export QL_MACHINE=
cat > "$work/run.txt" <<'SCRIPT'
key Space
key Space
key x
key y
key Space
key y
text d:
key Enter
key y
key 4
key c
key y
key x
key y
dump summary.txt
key F1
key Enter
key Space
key n
key Enter
key Enter
key x
key Enter
key Enter
SCRIPT
(cd "$work/ql" && QL_SCRIPT=$work/run.txt QL_TRACE=$work/trace ./QLSETUP.EXE </dev/null >/dev/null 2>&1) \
  || fail "setup ended with $?"
grep -q '^         D:\\$' "$work/summary.txt" || { head -25 "$work/summary.txt"; fail "fast directory"; }
grep -q '^      3) Use DOS PRINT device COM3$' "$work/summary.txt" || fail "print device"
grep -q '^sound 100$' "$work/trace" || fail "no beep for the key 4"
bat() { sed -n "$1p" "$work/ql/QL.BAT" | tr -d '\r'; }
[ "$(bat 11)" = "SET GO32=NODPMI" ] || fail "line 11: $(bat 11)"
[ "$(bat 18)" = 'REM COPY Temp\*.INI <Fast Temp. Directory>' ] || fail "line 18: $(bat 18)"
[ "$(bat 22)" = "PRINT /D:COM3" ] || fail "line 22: $(bat 22)"
[ "$(bat 32)" = 'EXE\Glowcard /e EXE\QLsun' ] || fail "line 32: $(bat 32)"
[ "$(bat 37)" = 'EXE\ZUrodu /NT %1 %2 %3 %4 %5 %6 %7 %8 %9' ] || fail "line 37: $(bat 37)"
[ "$(wc -l < "$work/ql/QL.BAT")" -eq 49 ] || fail "not 49 lines"

# Esc at the first prompt: exit 1, QL.BAT untouched.
cp "$work/ql/QL.BAT" "$work/before"
printf 'key Esc\n' > "$work/esc.txt"
set +e
(cd "$work/ql" && QL_SCRIPT=$work/esc.txt ./QLSETUP.EXE </dev/null >/dev/null 2>&1)
rc=$?
set -e
[ $rc -eq 1 ] || fail "Esc: exit $rc"
cmp -s "$work/before" "$work/ql/QL.BAT" || fail "QL.BAT changed by an aborted run"
[ ! -e "$work/ql/QL.BAK" ] || fail "QL.BAK made by an aborted run"
# Extended keys answer no question: Shift-F6 (scan code that of "Y"), Alt-2 (that
# of "y"), F7 (that of "A") and a key whose scan code is that of Esc only beep.
rm -f "$work/ql/QL.BAT" "$work/ql/QL.BAK"
cat > "$work/extended.txt" <<'SCRIPT'
key Space
key Space
key x
key Shift-F6
pair 1B00
key Enter
key Space
key Alt-2
key Enter
key y
key F7
key 2
key Shift-F6
key Enter
key x
key Shift-F6
key Enter
key Enter
SCRIPT
(cd "$work/ql" && QL_SCRIPT=$work/extended.txt QL_TRACE=$work/extended.log ./QLSETUP.EXE </dev/null >/dev/null 2>&1) \
  || fail "setup with extended keys ended with $?"
[[ "$(bat 6)" == "SET GO32=EMU "* ]] || fail "extended key answered the FPU question: $(bat 6)"
[ "$(bat 18)" = 'REM COPY Temp\*.INI <Fast Temp. Directory>' ] || fail "extended key took a fast directory: $(bat 18)"
[ "$(bat 22)" = "PRINT /D:LPT2" ] || fail "extended key chose a device: $(bat 22)"
[ "$(bat 26)" = 'REM EXE\Volux /M 200 /W 200' ] || fail "extended key enabled the Sound Blaster: $(bat 26)"
[ "$(bat 32)" = 'REM EXE\Glowcard /e EXE\QLsun' ] || fail "extended key enabled SVGA: $(bat 32)"
[ "$(grep -c '^sound 100$' "$work/extended.log")" -eq 6 ] || fail "beeps: $(grep -c '^sound 100$' "$work/extended.log")"
echo "qlsetup: ok"
