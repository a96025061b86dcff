# Default directories: a drive's root is the root, and an entry whose directory
# cannot be entered keeps Runpick in its start directory, with a beep, and does
# not run; the session goes on and keeps its slot values.
source "$QL_SOURCE/tests/runpick/e2e/lib.sh"

mkdir -p "$T/WORK" "$T/DOOMED"
fake LOGARGS 'pwd >> "$QLTEST_LOG"'
# Removes its own directory, the entry's default directory.
fake RMSELF 'cd .. && rmdir DOOMED'
menu DIRS.MNU "Directories" 0
entry DIRS.MNU "Gone" "GONE" "LOGARGS" "" "" "one" "" "" "" "" ""
entry DIRS.MNU "Root" 'Q:\' "LOGARGS" "" "" "two" "" "" "" "" ""
entry DIRS.MNU "Doomed" "Q:\\DOOMED" "..\\RMSELF" "" "" "" "" "" "" "" ""
printf 'File #1\r\nKEEP\r\n' > "$T/TEMP/FNDELTA.TXT"

# Runpick starts in Q:\WORK.
printf '%s\n' "dump start
key Enter
dump refused
key Down
dump root
key Enter
key Down Enter Enter
dump doomed
key Up
key Esc" > "$T/script"
rc=0
(cd "$T/WORK" && QL_SCRIPT="$T/script" timeout 20 ../EXE/RUNPICK.EXE '..\DIRS' /TD '\TEMP') \
  > "$T/out" 2> "$T/err" || rc=$?
expect_rc 0 "Esc leaves after the missing directories"

same "$(row start 25)" 'Q:\WORK> LOGARGS one' "the prompt of an entry whose directory is gone"
same "$(grep -c '^sound 100$' "$T/trace")" 4 \
  "beeps: at start, for Enter, after the run that removed the directory, for Enter again"
same "$(row refused 25)" 'Q:\WORK> LOGARGS one' "the command line after the refused launch"
same "$(row root 25)" 'Q:\> LOGARGS two' "the prompt of the root directory"
same "$(cat "$T/log")" "LOGARGS two
$T
RMSELF " "the runs: the root entry in the root, the doomed one once"
same "$(cat "$T/TEMP/DIRS.INI")" $'File #1\r\nKEEP\r' "the slot values at the end"
echo "directories test passed"
