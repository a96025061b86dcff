# The screen saver: asleep after 30 s without input, woken by a row change (which
# also selects the row) or a key (which is discarded); never with /NS.
source "$QL_SOURCE/tests/runpick/e2e/lib.sh"

export QL_CLOCK=10:00:50
menu TEST.MNU "Saver test" 0
entry TEST.MNU "First" "" "ONE" "" "" "" "" "" "" "" ""
entry TEST.MNU "Second" "" "TWO" "" "" "" "" "" "" "" ""

runpick "dump start
clock +29
dump awake
clock +2
dump asleep
clock +3
dump moved
key x
dump woken
clock +31
move 3 3
dump selected
key Esc" test
expect_rc 0 "Esc leaves"

same "$(head -23 "$T/awake")" "$(head -23 "$T/start")" "the screen before 30 s"
same "$(cells awake 24 73 7)" " 10:01 " "the clock going on"
for d in asleep moved; do
  same "$(head -25 "$T/$d" | tr -d ' \n')" "Savertest" "the screen asleep ($d)"
  same "$(sed -n 26,50p "$T/$d" | tr -d '07\n')" "" "attributes asleep ($d)"
  same "$(cursor "$d" | cut -d" " -f5)" "hidden" "the cursor asleep ($d)"
done
# The key that wakes is discarded; the clock shows the time again.
same "$(row woken 25)" 'Q:\> ONE' "the command line after waking by key"
same "$(cells woken 24 73 7)" " 10:01 " "the clock after waking"
same "$(row selected 25)" 'Q:\> TWO' "the row selected by the pointer that woke"

# During the pause after a failed run the saver goes on; a key wakes the screen
# without ending the wait, the next one ends it.
fake FAIL 'exit 1'
menu FAIL.MNU "Pause test" 0
entry FAIL.MNU "Fails" "" "FAIL" "" "" "" "" "" "" "" ""
runpick "key Enter
clock +31
dump pauseasleep
key x
dump pausewoken
key y
dump back
key Esc" fail
expect_rc 0 "Esc leaves"
same "$(head -25 "$T/pauseasleep" | tr -d ' \n')" "Pausetest" "asleep in the pause"
same "$(row pausewoken 25)" "                            Hit any key to continue!" "woken in the pause"
same "$(row back 25)" 'Q:\> FAIL' "the menu after the pause"

# Idle time counts on across midnight, in the menu and in the pause.
QL_CLOCK=23:59:50 runpick "clock +29
dump midnight
clock +2
dump midnightasleep
key x
key Enter
clock +29
dump midnightpause
clock +2
dump midnightpauseasleep
key x y Esc" fail
expect_rc 0 "Esc leaves"
same "$(row midnight 25)" 'Q:\> FAIL' "awake 29 s after 23:59:50"
same "$(cells midnight 24 73 7)" "  0:00 " "the clock past midnight"
same "$(head -25 "$T/midnightasleep" | tr -d ' \n')" "Pausetest" "asleep 31 s after 23:59:50"
same "$(row midnightpause 25)" "                            Hit any key to continue!" "the pause across midnight"
same "$(head -25 "$T/midnightpauseasleep" | tr -d ' \n')" "Pausetest" "asleep in the pause"

runpick "clock +100
dump nosaver
key Esc" test /NS
same "$(row nosaver 2)" "$(row start 2)" "the menu with /NS"
echo "saver test passed"
