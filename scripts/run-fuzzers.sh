#!/usr/bin/env bash
# Runs every fuzzer of a fuzzing build on a copy of its seed corpus, all at
# once, each for the given number of seconds. A crash fails the run and
# leaves the input that caused it in the build's fuzz-findings folder.
set -euo pipefail
build=$1
seconds=$2
findings="$build/fuzz-findings"
mkdir -p "$findings"

pids=()
names=()
while IFS='|' read -r name corpus; do
  [ -n "$name" ] || continue
  work="$build/fuzz-corpus/$name"
  rm -rf "$work"
  mkdir -p "$work"
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  "$build/bin/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/$name-" -print_final_stats=0 "$work" \
    >"$build/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done <"$build/fuzzers.txt"

failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzzer ${names[$i]}: no crash in ${seconds} s"
  else
    echo "fuzzer ${names[$i]}: FAILED (see $build/${names[$i]}.log)"
    tail -n 40 "$build/${names[$i]}.log"
    failed=1
  fi
done
exit $failed
