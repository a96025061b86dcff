#!/usr/bin/env bash
# The suite as a person meets it in a terminal (tmux panes of 80 x 25): what a
# menu entry prints stays on the screen until its pause prompt; the installer's
# unpacker output shows under "Unzipping..." and a pasted directory arrives whole;
# the viewer's error pane stays on the terminal after it ends; the picture viewer
# under Spyglass gets its keys from the mouse; the viewer without a display says
# so at once; tools run from a shell print what they print without a terminal;
# and the terminal is cooked again at every end, also after SIGTERM and SIGHUP.
set -euo pipefail
export LC_ALL=C.UTF-8
work=$(mktemp -d)
T=$work/ql
cp -r "$QL_TREE" "$T"
source "$QL_SOURCE/tests/support/tmux.sh"

# start COMMAND: a fresh pane running COMMAND from the suite root; when it ends,
# the pane records its exit code and the terminal's modes.
start() {
  rm -f "$work/ended" "$work/stty"
  new_pane "cd '$T' && env QL_MACHINE= $1; echo \$? > '$work/code'; stty -a > '$work/stty'; mv '$work/code' '$work/ended'; sleep 60"
}
# menu_back: the pane's text once the pause prompt is gone and the menu is back.
menu_back() {
  local i out
  for i in $(seq 2000); do
    out=$(tmx capture-pane -p -t s)
    if ! grep -q 'Hit any key' <<<"$out" && grep -q '│ Close (Esc)' <<<"$out"; then
      printf '%s\n' "$out"
      return
    fi
    sleep 0.01
  done
  fail "the menu did not come back"
}
# ended CODE: the program ended with CODE and left the terminal cooked.
ended() {
  local i
  for i in $(seq 2000); do
    [ -s "$work/ended" ] && break
    sleep 0.01
  done
  [ -s "$work/ended" ] || fail "the program did not end"
  [ "$(cat "$work/ended")" = "$1" ] || fail "exit code $(cat "$work/ended"), expected $1"
  cooked "$work/stty" || fail "the terminal was left raw"
  [ "$(tmx display -p -t s '#{mouse_any_flag}')" = 0 ] || fail "mouse reports were left on"
}
# row N of TEXT (1..25); start: its first LEN characters.
row() { sed -n "${2}p" <<<"$1"; }
start_of() {
  local line
  line=$(row "$1" "$2")
  printf '%s' "${line:0:$3}"
}

# --- A menu entry's output stays until the pause prompt ----------------------
cat > "$T/FOUR.BAT" <<'BAT'
#!/bin/sh
echo "line one"
echo "line two"
echo "line three"
echo "line four" >&2
exit ${FOURCODE:-0}
BAT
chmod +x "$T/FOUR.BAT"
{
  echo "Session test"
  for k in 1 2 3 4 5 6 7 8 9 10; do echo "File #$k"; done
  echo 0
  printf '%s\n' "Cleared" "" "FOUR" "" "" "" "CLEARSCR" "NOSWAP" "PAUSE" "" "" '\'
  printf '%s\n' "Kept" "" "FOUR" "" "" "" "" "NOSWAP" "PAUSE" "" "" '\'
  printf '%s\n' "Failing" "" "FOUR" "" "" "" "" "NOSWAP" "" "" "" '\'
  printf '%s\n' "Windowed" "" "FOUR" "" "" "" "PIPEWIN" "" "PAUSE" "" "" '\'
} > "$T/T.MNU"

start "FOURCODE=3 ./EXE/RUNPICK.EXE T"
pane 'Session test' >/dev/null
send Enter
text=$(pane 'Hit any key to continue!')
[ "$(row "$text" 1)" = " line one" ] || fail "CLEARSCR: row 1 is [$(row "$text" 1)]"
[ "$(row "$text" 4)" = "line four" ] || fail "CLEARSCR: the error output is not on row 4"
[ -z "$(sed -n 5,24p <<<"$text" | tr -d ' ')" ] || fail "CLEARSCR: more than the output on the screen"
send Space
menu_back >/dev/null
send Down Enter
text=$(pane 'Hit any key to continue!')
[ "$(start_of "$text" 1 9)" = "┌line one" ] || fail "without CLEARSCR: row 1 is [$(row "$text" 1)]"
[ "$(start_of "$text" 3 10)" = "line three" ] || fail "without CLEARSCR: no third line"
send Space
menu_back >/dev/null
send Down Enter
text=$(pane 'Hit any key to continue!')
[ "$(start_of "$text" 2 8)" = "line two" ] || fail "after exit code 3: the output is gone"
send Space
before=$(menu_back)
send Down Enter
text=$(pane 'Hit any key to continue!')
grep -q '^│ Cleared  *│ line one  *│$' <<<"$text" || fail "Pipewin: no output in its window"
grep -q '^│ Windowed  *│ line four  *│$' <<<"$text" || fail "Pipewin: no error output in its window"
[ "$(sed -n 2,14p <<<"$text" | sed 's/│[^│]*│$//')" = "$(sed -n 2,14p <<<"$before" | sed 's/│[^│]*│$//')" ] \
  || { diff <(echo "$before") <(echo "$text") >&2; fail "Pipewin: the menu beside the window changed"; }
send Space
menu_back >/dev/null
send Escape
ended 0

# --- Killed or hung up while a child runs, the menu gives the terminal back ----
for sig in TERM HUP; do
  start "./EXE/RUNPICK.EXE T"
  pane 'Session test' >/dev/null
  shell=$(tmx list-panes -t s -F '#{pane_pid}')
  pid=$(ps -o pid= --ppid "$shell" | tr -d ' ' | head -1)
  [ -n "$pid" ] || fail "no Runpick process"
  kill -$sig "$pid"
  code=143
  [ $sig = HUP ] && code=129
  ended $code
done

# --- The installer: a pasted directory, the unpacker's output -------------------
bash "$QL_SOURCE/tools/mkdist.sh" "$QL_BUILD" "$work/dist" >/dev/null
mkdir -p "$work/d/MUSIC"
home='d:\music\abcdefghijklmnopqrstuvwxyz01234'   # 40 characters
start "QL_DRIVE_D='$work/d' QL_DISKFREE=6000000 sh -c 'cd $work/dist && ./INSTALL.EXE'"
pane 'any other key to CONTINUE' >/dev/null
send Space
pane 'Any other key' >/dev/null
send x
pane 'Enter directory path:' >/dev/null
tmx set-buffer -b path "$home"
tmx paste-buffer -b path -t s
send Enter
pane 'will be installed to D:\\MUSIC\\ABCDEFGHIJKLMNOPQRSTUVWXYZ01234\\' >/dev/null
send Enter
send Enter
text=$(pane 'Creating...')
grep -q "^Unpacking PRG.DAT to D:.MUSIC.ABCDEFGHIJKLMNOPQRSTUVWXYZ01234.PRG$" <<<"$text" \
  || fail "the unpacker's line for PRG.DAT is not on the screen"
[ -d "$work/d/MUSIC/ABCDEFGHIJKLMNOPQRSTUVWXYZ01234/PRG" ] \
  || [ -d "$work/d/MUSIC/abcdefghijklmnopqrstuvwxyz01234/PRG" ] || fail "not installed where typed"
pane 'Hit Esc to ABORT' >/dev/null
send Escape
ended 1

# --- The viewer's error pane stays after it ends -------------------------------
start './EXE/SCOPIX.EXE /TD C:\\tmp NOFILE'
ended 1
text=$(pane 'ERROR: Can not open input file')
grep -q 'QL Scopix' <<<"$text" || fail "no banner in the pane"

# --- Spyglass: mouse moves and clicks are the viewer's keys ----------------------
for run in space esc; do
  start "QL_TRACE='$work/trace-$run' ./EXE/SPYGLASS.EXE DOC\\\\FROG.GIF"
  pane 'DOC.FROG.GIF' >/dev/null
  send -l $'\e[<35;15;13M'
  for i in $(seq 500); do grep -q 'TPICEM key 004D' "$work/trace-$run" 2>/dev/null && break; sleep 0.01; done
  send -l $'\e[<35;10;13M'
  for i in $(seq 500); do grep -q 'TPICEM key 004B' "$work/trace-$run" 2>/dev/null && break; sleep 0.01; done
  if [ $run = space ]; then send -l $'\e[<0;13;13M\e[<0;13;13m'; else send -l $'\e[<2;13;13M\e[<2;13;13m'; fi
  ended 0
  last=2000
  [ $run = esc ] && last=1B00
  [ "$(grep 'TPICEM key' "$work/trace-$run" | tr '\n' ' ')" = "TPICEM key 004D TPICEM key 004B TPICEM key $last " ] \
    || fail "the viewer's keys ($run): $(grep 'TPICEM key' "$work/trace-$run" | tr '\n' ' ')"
done

# --- No display: the graphics error at once --------------------------------------
"$QL_BUILD/tools/wav/mkwav" "$T/WAV/TONE.WAV" 1 22050 16 440 200
start "env -u DISPLAY -u WAYLAND_DISPLAY timeout 2 ./EXE/SCOPIX.EXE WAV\\\\TONE"
ended 1
pane 'EGA/VGA: ' >/dev/null

# --- Tools from a shell print what they print without a terminal -----------------
(cd "$T" && ./EXE/SONGBAKE.EXE NOSUCH > "$work/songbake.ref" 2>&1 || true)
(cd "$T" && ./EXE/SCORECUT.EXE NOSUCH > "$work/scorecut.ref" 2>&1 || true)
start "./EXE/SONGBAKE.EXE NOSUCH | cat > '$work/songbake.out'; ./EXE/SCORECUT.EXE NOSUCH > '$work/scorecut.out'; ./EXE/SCORECUT.EXE NOSUCH"
ended 1
cmp -s "$work/songbake.ref" "$work/songbake.out" || fail "Songbake printed otherwise through a pipe"
cmp -s "$work/scorecut.ref" "$work/scorecut.out" || fail "Scorecut printed otherwise into a file"
want=$(grep -m1 'ERROR' "$work/scorecut.ref")
[ -n "$want" ] || fail "Scorecut gave no error for a missing song"
text=$(pane "$want")
[ "$(grep -c 'ERROR' <<<"$text")" = 1 ] || fail "Scorecut's message shows more than once"
echo "session tmux: ok"
