#!/usr/bin/env bash
# Runs every libFuzzer harness of a QL_FUZZ build at once, each for SECONDS:
#   bash tests/fuzz/fuzz.sh BUILD_DIR SECONDS
# Seeds come from tests/fuzz/corpus/<reader>/ (read, never written), tokens from
# tests/fuzz/dict/<reader>.dict where there is one. Under BUILD_DIR/fuzz/<reader>/:
# new/ keeps the inputs found so far (across runs), crash-*, timeout-*, oom-* and
# leak-* are this run's findings (the last run's are removed first), log the
# fuzzer's output. Ends non-zero when any harness found something.
set -uo pipefail
build=$(cd "${1:?usage: fuzz.sh BUILD_DIR SECONDS}" && pwd)
seconds=${2:?usage: fuzz.sh BUILD_DIR SECONDS}
here=$(cd "$(dirname "$0")" && pwd)
corpus=$here/corpus

# reader and the longest input worth trying for it
readers=(midi:8192 prg:4096 lst:8192 samplewav:8192 dft:4096 voxedini:1024 mnu:8192
         keyslot:1024 archive:4096)

pids=()
for entry in "${readers[@]}"; do
  reader=${entry%%:*}
  work=$build/fuzz/$reader
  rm -rf "$work/log" "$work"/crash-* "$work"/timeout-* "$work"/oom-* "$work"/leak-*
  mkdir -p "$work/new"
  # The tokens of a reader's format, where it has words the fuzzer would rarely guess.
  dict=()
  [ -f "$here/dict/$reader.dict" ] && dict=(-dict="$here/dict/$reader.dict")
  "$build/tests/fuzz/fuzz_$reader" -max_total_time="$seconds" -max_len="${entry#*:}" \
    -timeout=10 -rss_limit_mb=2048 -close_fd_mask=1 -print_final_stats=1 \
    -artifact_prefix="$work/" "${dict[@]}" \
    "$work/new" "$corpus/$reader" >"$work/log" 2>&1 &
  pids+=($!)
done

failed=0
i=0
printf '%-10s %-8s %12s %6s  %s\n' reader result executions secs findings
for entry in "${readers[@]}"; do
  reader=${entry%%:*}
  work=$build/fuzz/$reader
  wait "${pids[$i]}"
  rc=$?
  i=$((i + 1))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)
  secs=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$work/log" | tail -1)
  findings=$(ls "$work" | grep -E '^(crash|timeout|oom|leak)-' | tr '\n' ' ')
  result=ok
  if [ "$rc" -ne 0 ] || [ -n "$findings" ] || grep -qE 'ERROR: (AddressSanitizer|libFuzzer|LeakSanitizer)|runtime error:' "$work/log"; then
    result=FOUND
    failed=1
  fi
  printf '%-10s %-8s %12s %6s  %s\n' "$reader" "$result" "${runs:-?}" "${secs:-?}" "$findings"
  if [ "$result" != ok ]; then
    grep -m1 -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error:)' "$work/log" | sed 's/^/    /'
    echo "    log: $work/log"
  fi
done
exit $failed
