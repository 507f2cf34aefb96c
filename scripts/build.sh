#!/usr/bin/env bash
# Configures and builds one CMake preset (default: "default"); further arguments name targets.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
shift || true
jobs=${BRENVO_JOBS:-$(nproc)}
cmake --preset "$preset" >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build --preset "$preset" -j "$jobs" "${targets[@]}"
