#!/usr/bin/env bash
# mkdist.sh BUILD OUT: makes the distribution (INSTALL.EXE, UNPACK.DAT and the ten
# archives) from the assembled suite tree BUILD/ql into the folder OUT. The
# archives hold every file of the tree.
set -euo pipefail
build=$(cd "$1" && pwd)
out=$2
tree=$build/ql
pack=$build/standins/unpack/mkpack
mkdir -p "$out"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

for d in CONV DEMO DFT DOC MID PRG; do
  mkdir -p "$stage/$d"
  [ -d "$tree/$d" ] && cp -r "$tree/$d/." "$stage/$d/"
  "$pack" "$out/$d.DAT" "$stage/$d"
done

# The programs in two archives, the start picture and the jingle in a third.
mkdir -p "$stage/EXE1" "$stage/EXE2" "$stage/JNGL" "$stage/MAIN"
for f in "$tree"/EXE/*; do
  name=$(basename "$f")
  case "$name" in
    [A-Sa-s]*) cp -r "$f" "$stage/EXE1/" ;;
    *) cp -r "$f" "$stage/EXE2/" ;;
  esac
done
"$build/tools/wav/mkwav" "$stage/JNGL/QLINTRO.WAV" 2 22050 16 440 1000
printf 'GIF89a\001\000\001\000\000\000\000;' > "$stage/JNGL/QLSUN.GIF"
# The rest of the tree goes into MAIN.DAT, which is unpacked into the home
# directory itself: the files at the root (the setup program among them) and the
# other directories that hold files, such as the rendered demo song in SONG. Directories
# without files are left to the installer, which creates the working ones.
for f in "$tree"/*; do
  name=$(basename "$f")
  case "$name" in CONV|DEMO|DFT|DOC|MID|PRG|EXE) continue ;; esac
  if [ -d "$f" ]; then
    [ -z "$(find "$f" -type f -print -quit)" ] || cp -r "$f" "$stage/MAIN/"
  else
    cp "$f" "$stage/MAIN/"
  fi
done
for a in EXE1 EXE2 JNGL MAIN; do "$pack" "$out/$a.DAT" "$stage/$a"; done

cp "$build/standins/unpack/unpack" "$out/UNPACK.DAT"
cp "$build/setup/install/qlinstall" "$out/INSTALL.EXE"
