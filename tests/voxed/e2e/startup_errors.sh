#!/usr/bin/env bash
# Start-up errors: the banner and the message on standard output, exit code 1,
# nothing of the editor drawn, no exchange file written.
source "$(dirname "$0")/lib.sh"

banner=$'\n ┌──────────────────────────────────────┐\n │ Voxed                    Version 1.0 │\n │ Edits and auditions PRG instruments  │\n └──────────────────────────────────────┘\n'
prg=$(dosPath "$root")\\PRG
wav=$(dosPath "$root")\\WAV
printf '%s\r\n' "c4 NOWAV c4 100 64 100 100 100 100 2 100 10 1 1 1 1 -1 -1 -1 -1 -1 -1 16 2 44100" \
  >"$root/PRG/NOWAV.PRG"
printf '%s\r\n' "h4 PIANO c4" >"$root/PRG/BADNOTE.PRG"

# startup EXPECTED-MESSAGE ARGS...
startup() {
  local expected=$1
  shift
  voxed "key Esc" "$@"
  expect "$rc" 1 "exit code of $*"
  expect "$(cat "$work/out")" "$banner"$'\n'"$expected" "report of $*"
}
startup "   ERROR: Unknown command line option." /x
startup "   ERROR: No PRG directory." test /prg
startup "   ERROR: No temporary directory." /TD /WAV d
startup "   ERROR: Can not open input file
          $prg\\MISSING.PRG." missing
startup "   ERROR: Unknown note in input file
          $prg\\BADNOTE.PRG." badnote
startup "   ERROR: Can not open sample file
          $wav\\NOWAV.WAV." nowav
printf 'C:\\X\\\r\nC:\\Y\\\r\nC:\\T.WAV\r\n' >"$root/TEMP/VOXED.INI"
startup "   ERROR: Premature termination in VOXED.INI" test
rm "$root/TEMP/VOXED.INI"
QL_MOUSE=none startup "   ERROR: Mouse driver not found." test
[ ! -e "$root/TEMP/FNDELTA.TXT" ] || fail "an exchange file was written"
echo "voxed start-up errors: ok"
