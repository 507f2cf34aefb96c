#!/usr/bin/env bash
# Quick start, second command: installs what is needed, builds, and runs the whole test suite:
# every test in the normal build, every test under AddressSanitizer and UndefinedBehaviorSanitizer,
# the concurrency tests under ThreadSanitizer, and a short run of each fuzz target.
# Pass preset names (default asan tsan fuzz) to run only some of them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(default asan tsan fuzz)
for preset in "${presets[@]}"; do
  echo "== $preset"
  scripts/build.sh "$preset"
  if [ "$preset" = fuzz ]; then
    scripts/fuzz.sh 30
  else
    ctest --preset "$preset"
  fi
done
