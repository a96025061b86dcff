#!/usr/bin/env bash
# The distribution holds the whole suite tree: made from a tree with the demo
# rendered (instruments, their samples, the song), installed, every file of the
# tree is in the home directory as it was.
source "$(dirname "$0")/lib.sh"
build=$work/build
mkdir -p "$build/ql"
cp -r "$QL_TREE"/. "$build/ql/"
for d in tools standins setup; do ln -s "$QL_BUILD/$d" "$build/$d"; done
bash "$QL_SOURCE/tools/demo.sh" "$build" >/dev/null
[ -f "$build/ql/DEMO/DEMOLEAD.WAV" ] || fail "the demo made no sample"
make_dist "$build"

cat > "$work/all.txt" <<'SCRIPT'
key Space
key x
text d:\ql
key Enter
key Enter
key Enter
dump created.txt
key Space
key x
SCRIPT
install all
[ $rc -eq 0 ] || { cat "$work/all.out"; fail "the installation ended with $rc"; }
home=$work/d/QL
missing=0
while IFS= read -r f; do
  cmp -s "$build/ql/$f" "$home/$f" || { echo "not installed as in the tree: $f" >&2; missing=1; }
done < <(cd "$build/ql" && find . -type f | sed 's|^\./||')
[ $missing -eq 0 ] || fail "files of the tree missing from the installation"
grep -q '^  WARNING: D:\\QL\\LST already exists.$' "$work/created.txt" || { cat "$work/created.txt"; fail "LST line"; }
grep -q '^  D:\\QL\\Temp$' "$work/created.txt" || fail "Temp not created"
echo "dist: ok"
