#!/usr/bin/env bash
# Runs one test command of the sanitizer build: every process it starts (programs and
# the programs they start, also those whose stderr a test catches or throws away)
# writes any sanitizer report to a file of its own here; any such file fails the test
# and is shown. The command's own exit status is kept otherwise.
reports=$(mktemp -d "${TMPDIR:-/tmp}/ql-sanitizer.XXXXXX") || exit 1
# Leak checking stays on: every program of the suite frees what it holds at exit.
# Stack use after return and the order of static initialisers are checked too.
# UBSan's log_path reaches its runtime through cmake/ubsanlog.cpp.
export ASAN_OPTIONS="log_path=$reports/report:halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="log_path=$reports/report:halt_on_error=1:print_stacktrace=1"
"$@"
status=$?
shopt -s nullglob
found=("$reports"/report*)
if [ ${#found[@]} -gt 0 ]; then
  cat "${found[@]}" >&2
  echo "sanitizer reports: ${#found[@]}" >&2
  [ "$status" -ne 0 ] || status=1
fi
rm -rf "$reports"
exit "$status"
