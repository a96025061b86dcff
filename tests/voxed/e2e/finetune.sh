#!/usr/bin/env bash
# A loop end typed in the Envelope view is fine-tuned to the place whose two
# frames match the loop start's, and saved.
source "$(dirname "$0")/lib.sh"

# Silence, 16-bit mono 22050 Hz (the search window is 55 frames); the loop
# start's two samples are 1000 and 2000, and they stand again 25 frames before
# the loop end that will be typed (frame 2000).
"$mkwav" "$root/WAV/FT.WAV" 1 22050 16 440 1000 0
patch() { printf "$2" | dd of="$root/WAV/FT.WAV" bs=1 seek=$((44 + $1)) conv=notrunc status=none; }
patch 1000 '\xe8\x03\xd0\x07'
patch 3950 '\xe8\x03\xd0\x07'
printf '%s\r\n' "c4 FT c4 100 64 100 100 100 100 2 100 10 1 1 1 1 0 0 20000 20000 1000 1000 16 1 22050" \
  >"$root/PRG/FT.PRG"

voxed "key Alt-E
click left 72 4
dump dialog.txt
key Backspace Backspace Backspace
text 2000
key Enter
dump ask.txt
key y
dump tuned.txt
key Alt-F Alt-S Enter
key y Esc Esc" ft
expect "$rc" 0 "exit code"
expect "$(cells dialog.txt 3 48 78)" "┌ Loop end sample [500-10000] ┐" "dialog title"
expect "$(cells ask.txt 13 28 52)" "│ Fine-tune this? (Y/N) │" "question"
expect "$(cells tuned.txt 4 71 75)" "1975 " "the tuned loop end in frames"
expect "$(tr -d '\r' <"$root/PRG/FT.PRG")" \
  "c4 FT c4 100 64 100 100 100 100 2 100 10 1 1 1 1 0 0 20000 20000 1000 3950 16 1 22050" "saved"
echo "voxed fine-tune: ok"

# Flat 8-bit data, a loop end one frame after the loop start: the search finds
# nothing better behind the loop start, and the saved file loads again.
"$mkwav" "$root/WAV/FLAT.WAV" 1 11025 8 440 1000 0
printf '%s\r\n' "c4 FLAT c4 100 64 100 100 100 100 2 100 10 1 1 1 1 0 0 500 500 100 100 8 1 11025" \
  >"$root/PRG/FLAT.PRG"
voxed "key Alt-E
click left 72 4
key Backspace Backspace Backspace
text 101
key Enter
key y
key Alt-F Alt-S Enter
key y
key Alt-L Enter
dump reloaded.txt
key Esc Esc" flat
expect "$rc" 0 "exit code"
expect "$(tr -d '\r' <"$root/PRG/FLAT.PRG")" \
  "c4 FLAT c4 100 64 100 100 100 100 2 100 10 1 1 1 1 0 0 500 500 100 101 8 1 11025" "saved"
expect "$(cells reloaded.txt 4 62 75)" "100      101  " "reloaded"
echo "voxed fine-tune behind the loop start: ok"
