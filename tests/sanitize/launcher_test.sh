#!/usr/bin/env bash
# The sanitizer build's launcher on a probe: exit statuses pass through untouched, and
# a report fails the run and is shown, also when it comes from a child whose stderr
# was thrown away and whose parent ended well.
set -uo pipefail
launcher=$QL_SOURCE/cmake/sanitized-test.sh
probe=$QL_BUILD/tests/sanitize/sanitizeprobe
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Each case: the probe's arguments | the exit status wanted, or "report" | what the
# report says.
cases=(
  "exit 0|0|"
  "exit 3|3|"
  "exit 77|77|"
  "leak|report|LeakSanitizer: detected memory leaks"
  "overflow|report|heap-buffer-overflow"
  "signed|report|signed integer overflow"
  "child exit 5|0|"
  "child leak|report|LeakSanitizer: detected memory leaks"
  "child signed|report|signed integer overflow"
)
for c in "${cases[@]}"; do
  IFS='|' read -r args want says <<<"$c"
  # shellcheck disable=SC2086
  TMPDIR=$work bash "$launcher" "$probe" $args >"$work/out" 2>"$work/err"
  status=$?
  if [ "$want" = report ]; then
    [ "$status" -ne 0 ] || fail "$args: a report and exit status 0"
    grep -q -- "$says" "$work/err" || fail "$args: the report is not shown: $(cat "$work/err")"
  else
    [ "$status" -eq "$want" ] || fail "$args: exit status $status, not $want"
    [ ! -s "$work/err" ] || fail "$args: said $(cat "$work/err")"
  fi
  leftover=$(ls "$work" | grep -v '^out$\|^err$')
  [ -z "$leftover" ] || fail "$args: left $leftover"
done
[ "$failures" -eq 0 ]
