#!/usr/bin/env bash
# The installer's home directory and unpacking: a typed directory longer than the
# installer keeps is refused with the red error head; an extended key answers none
# of the Enter/Esc questions; an archive that the unpacker fails on aborts the
# installation as an unzip failure.
source "$(dirname "$0")/lib.sh"
make_dist

# attrs DUMP TEXT COUNT: the attributes of the first COUNT cells of the line TEXT.
attrs() {
  local row
  row=$(grep -nxF -- "$2" "$1" | head -1 | cut -d: -f1)
  [ -n "$row" ] || return 1
  sed -n "$((row + 25))p" "$1" | cut -c1-$(($3 * 2))
}

long=$(printf 'D:\\%064d' 0 | tr 0 A)  # with its "\" a directory of 68 characters
cat > "$work/entry.txt" <<SCRIPT
key Space
key x
text $long
key Enter
dump long.txt
text d:\\music\\ql
key Enter
# an extended key whose scan code is that of Esc: another directory, no abort
pair 1B00
dump other.txt
text d:\\music\\ql
key Enter
key Enter
# at the create question extended keys beep and create nothing
pair 0D00
pair 1B00
dump create.txt
key Esc
SCRIPT
install entry
[ $rc -eq 1 ] || { cat "$work/entry.end"; fail "entry run: exit $rc"; }
grep -qxF "   ERROR: $long\\" "$work/long.txt" || { cat "$work/long.txt"; fail "long directory taken"; }
grep -qx '          is not a valid directory name.' "$work/long.txt" || fail "no rejection text"
[ "$(attrs "$work/long.txt" "   ERROR: $long\\" 10)" = "74747474747474747474" ] \
  || fail "error head not red: $(attrs "$work/long.txt" "   ERROR: $long\\" 10)"
grep -q '^   Enter directory path:' "$work/other.txt" || { cat "$work/other.txt"; fail "extended key at the confirmation"; }
grep -q 'Installation aborted' "$work/other.txt" && fail "extended key aborted"
grep -q '^   The directory D:\\MUSIC\\QL\\ does not exist.' "$work/create.txt" \
  || { cat "$work/create.txt"; fail "extended key left the create question"; }
[ "$(grep -c '^sound 100$' "$work/entry.log")" -ge 2 ] || fail "extended keys at the create question did not beep"
[ ! -e "$work/d/MUSIC/QL" ] || fail "home directory created by an extended key"
grep -q '^   Installation aborted!$' "$work/entry.end" || fail "Esc did not abort"

# A damaged archive: the unpacker ends with an error, the installation aborts.
printf 'damaged' > "$work/dist/DOC.DAT"
cat > "$work/cut.txt" <<'SCRIPT'
key Space
key x
text d:\ql
key Enter
key Enter
key Enter
SCRIPT
install cut
[ $rc -eq 1 ] || { cat "$work/cut.end"; fail "damaged archive: exit $rc"; }
grep -q '^   FATAL ERROR: Unzip failure.$' "$work/cut.end" || { cat "$work/cut.end"; fail "no unzip failure"; }
grep -q '^   Installation aborted!$' "$work/cut.end" || fail "no abort after the unzip failure"
grep -q "That's all" "$work/cut.end" && fail "final notes after a cut install"
[ -d "$work/d/QL/DEMO" ] || fail "archives before the damaged one not kept"
[ ! -e "$work/d/QL/EXE" ] || fail "archives after the damaged one unpacked"
echo "homedir: ok"
