# Start-up errors, their report on standard output or inside the right pane of
# the menu that started Runpick, and the fatal end.
source "$QL_SOURCE/tests/runpick/e2e/lib.sh"

menu BAD.MNU "Bad" 0
printf '%s\n' "Entry" "" "PROG" >> "$T/BAD.MNU"

check_error() {  # message-line ARGS...
  local message=$1
  shift
  runpick "" "$@"
  expect_rc 1 "$*"
  grep -qxF -- "   ERROR: $message" "$T/out" || { cat "$T/out" >&2; fail "message for [$*]"; }
}
check_error "Command line parameter(s) missing."
check_error "No temporary directory." /TD
check_error "Menu file name missing." /ns
check_error "Too many command line parameters." /X MAIN EXTRA
check_error "Unknown option." MAIN /Y
check_error "Screen saver directive missing in " bad
same "$(tail -1 "$T/out")" "          file BAD.MNU." "the second line of the message"
QL_MOUSE=none check_error "Mouse driver not found." MAIN
check_error "Can not open menu file " nope
same_file "$T/out" "$EXPECTED/frame_standalone.out" "the standalone report"

# Inside another menu (with /TD) the report goes into the right pane.
fake LOGARGS
menu TEST.MNU "Outer menu" 0
entry TEST.MNU "Nested" "" "EXE\\RUNPICK" "" "TEMPINHERIT" "NOPE" "" "" "" "" ""
entry TEST.MNU "Lost" "NOWHERE" "LOGARGS" "" "" "" "" "" "" "" ""
runpick "key Enter
dump nested
key Space
key Down
dump lost
key Esc" test
same_file "$T/nested" "$EXPECTED/frame_nested.dump" "the report inside the outer menu"

# Selecting an entry whose default directory does not exist is no fatal error:
# Runpick stays in its start directory.
expect_rc 0 "Esc after selecting an entry whose directory is missing"
same "$(row lost 25)" 'Q:\> LOGARGS' "the prompt of the entry whose directory is missing"
same "$(cat "$T/out")" "" "the output at the end"
echo "frame test passed"
