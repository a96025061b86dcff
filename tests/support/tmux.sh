# Shared by the tests that run programs in a real terminal: a tmux server of the
# test's own with one pane of 80 x 25 named $pane_name, and reading that pane.
# Source it after setting work (a temporary directory, removed at exit).
command -v tmux >/dev/null || { echo "FAIL: tmux is not installed (tools/install-deps.sh)" >&2; exit 1; }
pane_name=${pane_name:-s}
sock=ql-tmux-$$
servers=0
tmx() { tmux -L "$sock" -f /dev/null "$@"; }
trap 'tmx kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  tmx capture-pane -p -t "$pane_name" 2>/dev/null >&2 || true
  exit 1
}
# new_pane COMMAND: a fresh server (the previous one may still be exiting) whose
# pane runs COMMAND.
new_pane() {
  tmx kill-server 2>/dev/null || true
  servers=$((servers + 1))
  sock=ql-tmux-$$-$servers
  tmx new-session -d -s "$pane_name" -x 80 -y 25 "$1"
}
# pane WANT [capture-pane options]: the pane's text once it shows WANT (a grep
# pattern); up to 20 seconds, as a loaded machine may draw late.
pane() {
  local want=$1 i out
  shift
  for i in $(seq 2000); do
    out=$(tmx capture-pane -p "$@" -t "$pane_name")
    if grep -q -- "$want" <<<"$out"; then
      printf '%s\n' "$out"
      return
    fi
    sleep 0.01
  done
  fail "the pane never showed '$want'"
}
send() { tmx send-keys -t "$pane_name" "$@"; }
# cooked FILE: the output of `stty -a` shows a terminal in its cooked mode.
cooked() { [ -s "$1" ] && ! grep -qE '(^| )-(icanon|echo|icrnl|isig)( |$)' "$1"; }
