#!/usr/bin/env bash
# Remakes the seed corpora under tests/fuzz/corpus/ from the tools of a build:
#   bash tests/fuzz/mkcorpus.sh BUILD_DIR
# Each reader gets a few small valid files and a few damaged ones.
set -euo pipefail
build=$(cd "${1:?usage: mkcorpus.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
corpus=$here/corpus
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkwav=$build/tools/wav/mkwav
mkmidi=$build/tools/midi/mkmidi
mkpack=$build/standins/unpack/mkpack

# Text lines joined with CR LF.
crlf() { printf '%s\r\n' "$@"; }
# The first N bytes of a file.
cut_to() { head -c "$2" "$1"; }
# A copy of SRC as DST with the bytes (printf escapes) written at OFFSET.
patched() { cp "$1" "$2"; printf "$4" | dd of="$2" bs=1 seek="$3" conv=notrunc status=none; }

rm -rf "$corpus"
mkdir -p "$corpus"/{midi,prg,lst,samplewav,dft,voxedini,mnu,keyslot,archive}

# MIDI: a single track, two tracks with tempo and controllers, a drum track,
# running status, and damaged headers and lengths.
"$mkmidi" "$corpus/midi/single.mid" 0 96 <<'MIDI'
track
0 C0 05
0 90 3C 64
96 80 3C 00
0 90 40 50
48 40 00
0 FF 2F 00
MIDI
"$mkmidi" "$corpus/midi/tracks.mid" 1 120 <<'MIDI'
track
0 FF 51 03 07 A1 20
0 FF 03 02 68 69
240 FF 51 03 04 93 E0
0 FF 2F 00
track
0 C1 20
0 B1 07 5A
0 B1 0B 40
0 B1 01 10
0 E1 00 48
0 91 30 70
10 D1 20
10 A1 30 10
20 F0 02 01 F7
100 81 30 40
0 FF 2F 00
track
0 99 24 64
0 26 50
60 89 24 00
0 26 00
0 FF 2F 00
MIDI
"$mkmidi" "$corpus/midi/smpte.mid" 1 0 <<'MIDI'
track
0 90 3C 64
10 3C 00
0 FF 2F 00
MIDI
# Division E7 28: 25 frames of 40 ticks.
patched "$corpus/midi/smpte.mid" "$work/smpte.mid" 12 '\xE7\x28'
mv "$work/smpte.mid" "$corpus/midi/smpte.mid"
cut_to "$corpus/midi/tracks.mid" 30 > "$corpus/midi/cut-in-track.mid"
cut_to "$corpus/midi/single.mid" 10 > "$corpus/midi/cut-header.mid"
patched "$corpus/midi/single.mid" "$corpus/midi/long-track.mid" 18 '\x7F\xFF\xFF\xFF'
patched "$corpus/midi/single.mid" "$corpus/midi/no-division.mid" 12 '\x00\x00'

# PRG: sample lines of the two WAV files the harness makes, comments, positions.
values="100 64 100 100 100 100 2 100 10 1 1 1 1"
crlf "# piano" "c0-b3 PIANO c3 $values -1 -1 -1 -1 -1 -1 16 1 44100" \
     "c4-g10 DRUM c5 $values 100 200 600 700 250 500 8 2 22050" > "$corpus/prg/two-lines.prg"
crlf "  c#2-d#7 PIANO f#4 900 0 0 0 0 0 127 0 0 999 999 999 999 10 20 2000 3000 20 1000 16 1 22050" \
     "" "# end" > "$corpus/prg/positions.prg"
crlf "c9-c3 PIANO c4 $values -1 -1 -1 -1 -1 -1" > "$corpus/prg/keys-reversed.prg"
crlf "c0-g10 PIANO c4 100 64" > "$corpus/prg/short-line.prg"
crlf "c0-g10 NOFILE c4 $values -1 -1 -1 -1 -1 -1 16 1 44100" > "$corpus/prg/missing-wav.prg"
crlf "c0-g10 PIANO c4 $values 9 8 -1 -1 -1 -1" > "$corpus/prg/positions-backwards.prg"

# LST: songs over the harness's samples PIANO and DRUM, and damaged structure.
il="PIANO 48 64 64 64 0 0 0 2 0 0 1 1 1 1 -1 -1 -1 9999 -1 -1"
crlf 0 > "$corpus/lst/silent.lst"
crlf 400 "{" "$il" "[" 48 "0 ON 64" "100 OFF 0" "]" "[" 60 "50 ON 100" "60 PRS 40" \
     "70 BND 9000" "80 MOD 50" "90 VOL 90" "100 EXP 80" "110 PAN 10" "300 OFF 64" "]" "}" \
     > "$corpus/lst/events.lst"
crlf 300 "{" "DRUM 60 100 64 50 50 50 50 2 10 10 10 10 10 10 100 200 300 400 250 1000" \
     "[" 72 "0 ON 127" "250 OFF 10" "]" "}" "{x" "$il" "[" 36 "10 ON 1" "20 OFF 0" "]" "}" \
     > "$corpus/lst/two-instruments.lst"
crlf 0 "{" "$il" "[" 48 "0 ON 64" > "$corpus/lst/cut-in-group.lst"
crlf 0 "{" "$il" "[" 256 "]" "}" > "$corpus/lst/bad-key.lst"
crlf 0 "{" "S 48 64" "[" 48 "]" "}" > "$corpus/lst/short-instrument.lst"
crlf -5 > "$corpus/lst/negative-length.lst"

# Sample WAV files: the three rates, both widths and channel counts, and damage.
"$mkwav" "$corpus/samplewav/mono16.wav" 1 44100 16 440 40
"$mkwav" "$corpus/samplewav/stereo8.wav" 2 22050 8 300 60
"$mkwav" "$corpus/samplewav/mono8-11k.wav" 1 11025 8 200 200
"$mkwav" "$corpus/samplewav/stereo16-22k.wav" 2 22050 16 100 30
cut_to "$corpus/samplewav/mono16.wav" 40 > "$corpus/samplewav/cut-header.wav"
cut_to "$corpus/samplewav/mono16.wav" 600 > "$corpus/samplewav/cut-data.wav"
patched "$corpus/samplewav/stereo8.wav" "$corpus/samplewav/bits12.wav" 34 '\x0C'
patched "$corpus/samplewav/mono8-11k.wav" "$corpus/samplewav/rate8000.wav" 24 '\x40\x1F\x00\x00'

# DFT: spectra made by Specgrab from short tones, and damaged headers.
mkdir -p "$work/WAV" "$work/DFT"
"$mkwav" "$work/WAV/A.WAV" 1 11025 8 500 20
"$mkwav" "$work/WAV/B.WAV" 2 22050 16 1000 10
dwork='C:'${work//\//\\}
"$build/ql/EXE/SPECGRAB.EXE" /Q /WAV "$dwork\\WAV\\" /DFT "$dwork\\DFT\\" A.WAV A.DFT
"$build/ql/EXE/SPECGRAB.EXE" /Q /WAV "$dwork\\WAV\\" /DFT "$dwork\\DFT\\" B.WAV B.DFT
cp "$work/DFT/A.DFT" "$corpus/dft/mono8.dft"
cp "$work/DFT/B.DFT" "$corpus/dft/stereo16.dft"
cut_to "$corpus/dft/mono8.dft" 13 > "$corpus/dft/header-only.dft"
cut_to "$corpus/dft/stereo16.dft" 60 > "$corpus/dft/cut-records.dft"
patched "$corpus/dft/mono8.dft" "$corpus/dft/bits12.dft" 3 '\x0C'
patched "$corpus/dft/mono8.dft" "$corpus/dft/channels3.dft" 4 '\x03'
printf 'DFX\x08\x01\x11\x2B\x00\x00\x08\x00\x00\x00\x01\x80\x80' > "$corpus/dft/no-magic.dft"
# Eight samples, 8 bits: records for bins 1 and 4, the distance of the second
# one spread over two bytes.
printf 'DFT\x08\x01\x11\x2B\x00\x00\x08\x00\x00\x00\x01\x90\x70\x80\x03\x80\x80' \
  > "$corpus/dft/tiny.dft"

# VOXED.INI: four settings, fewer lines, long and empty lines.
crlf 'PRG' 'WAV' 'TEMP\TEMP.WAV' 'EXE\TUNEOUT.BAT' > "$corpus/voxedini/defaults.ini"
crlf 'C:\QL\PRG' 'C:\QL\WAV' 'C:\TEMP\T.WAV' 'C:\QL\EXE\PLAY.BAT' 'extra' > "$corpus/voxedini/absolute.ini"
crlf 'PRG' 'WAV' > "$corpus/voxedini/two-lines.ini"
printf '\r\n\r\n\r\n\r\n' > "$corpus/voxedini/empty-lines.ini"
{ printf 'P%.0s' {1..300}; printf '\nW\nT\nE' ; } > "$corpus/voxedini/long-lf.ini"

# Menu files: the demo's menu, a small one, and damaged directives.
cp "$here/../../tools/demo/DEMO.MNU" "$corpus/mnu/demo.mnu"
slots=("File #1" "File #2" "" "" "" "" "" "" "" "")
crlf "Small menu" "${slots[@]}" 1 "Editor" "C:\\" "EXE\\VOXED" "NSINHERIT" "" "CLEARSCR" \
     "NOSWAP" "" "/X 1" "VOXED" "Edits instruments." '' > "$corpus/mnu/small.mnu"
crlf "Bad directive" "${slots[@]}" 0 "Editor" "" "EXE\\VOXED" "" "SOMETHING" "" "" "" "" \
     "" '' > "$corpus/mnu/bad-directive.mnu"
crlf "Cut short" "${slots[@]}" 0 "Editor" > "$corpus/mnu/cut-short.mnu"
crlf "$(printf 'H%.0s' {1..90})" > "$corpus/mnu/long-header.mnu"

# Key slot files: pairs, a title without value, long values, blank titles.
crlf "File #1" "SONG" "File #2" "C:\\QL\\SONG\\SONG.WAV" > "$corpus/keyslot/pairs.txt"
crlf "  Song  " "abcdefghijklmnopqrstuvwxyz" "A" > "$corpus/keyslot/odd-lines.txt"
crlf "" "" "" "x" "File #1" "" > "$corpus/keyslot/blank-titles.txt"
printf 'A\nB\x1AC\nD' > "$corpus/keyslot/ctrl-z.txt"
crlf "Sample #1" "1000" "Sample #6" "123456789012345678" "Start time" "0:01.5:" "Auxiliary #1" \
     "x" > "$corpus/keyslot/views.txt"

# Archives: a small tree, and damaged entries.
mkdir -p "$work/tree/EXE" "$work/tree/DOC/SUB"
printf 'hello\n' > "$work/tree/DOC/README.TXT"
printf '\x00\x01\x02\n\xFF' > "$work/tree/EXE/A.DAT"
"$mkpack" "$corpus/archive/tree.pak" "$work/tree"
printf 'QLPACK 1\nF 3 A\nabc' > "$corpus/archive/one-file.pak"
printf 'QLPACK 1\nF 30 A\nabc' > "$corpus/archive/cut-short.pak"
printf 'QLPACK 1\nD ../up\n' > "$corpus/archive/leaves-dir.pak"
printf 'QLPACK 1\nF 2 /abs\nab' > "$corpus/archive/absolute.pak"
printf 'QLPACK 2\nD A\n' > "$corpus/archive/bad-header.pak"
printf 'QLPACK 1\nF x A\nD B\nX\n' > "$corpus/archive/bad-entry.pak"
