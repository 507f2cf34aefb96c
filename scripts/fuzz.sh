#!/usr/bin/env bash
# Runs every fuzz target of the "fuzz" build for the given number of seconds (default 30),
# starting from its seed corpus in fuzz/corpus/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shopt -s nullglob
for source in fuzz/*.cpp; do
  target=$(basename "$source" .cpp)
  work=$(mktemp -d)
  cp -r "fuzz/corpus/$target/." "$work/" 2>/dev/null || true
  echo "-- $target for ${seconds}s"
  "build/fuzz/bin/$target" -max_total_time="$seconds" -print_final_stats=1 "$work" 2>&1 | tail -n 12
  rm -rf "$work"
done
