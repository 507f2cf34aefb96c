#!/usr/bin/env bash
# Quick start, second command: installs what is needed, builds, and runs the whole test suite:
# every test in the normal build, every test under AddressSanitizer and UndefinedBehaviorSanitizer,
# the concurrency tests under ThreadSanitizer, and a short run of each fuzz target; after the normal
# build, the formatting and clang-tidy checks (scripts/lint.sh) run once over the whole tree.
# Pass preset names (default lint asan tsan fuzz) to run only some of them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(default lint asan tsan fuzz)
for preset in "${presets[@]}"; do
  echo "== $preset"
  if [ "$preset" = lint ]; then
    # clang-tidy reads the default build's compile database and generated headers.
    scripts/build.sh default
    scripts/lint.sh
  elif [ "$preset" = fuzz ]; then
    # Only the fuzz targets: the programs themselves are built and tested by the other presets.
    scripts/build.sh fuzz $(basename -s .cpp fuzz/*.cpp)
    scripts/fuzz.sh 30
  else
    scripts/build.sh "$preset"
    ctest --preset "$preset"
  fi
done
