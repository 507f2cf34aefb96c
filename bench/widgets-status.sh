#!/usr/bin/env bash
# Whole-process cost of one `brenvo-widgets status --format waybar` (what a bar without a
# persistent module, or the Plasma applet after each change, runs) against `brenvo-widgets
# timeline --json` over the same stored snapshot, run alternately by bench/compare.sh with peak
# resident memory (GNU time's %M). Both ask the same provider once; the difference is the line.
#
# Usage: bench/widgets-status.sh [RUNS] (default 20), after building the default preset.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
bin=$PWD/build/default/bin
for program in brenvo-widgets brenvo-defaults; do
  [ -x "$bin/$program" ] || { echo "build the default preset first: $bin/$program is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

# A stale snapshot, so the line carries the relative age as well.
updated_at=$(( $(date +%s) - 978307200 - 7 * 3600 ))
printf '{"schemaVersion":1,"dueCount":12,"streak":6,"heatCounts":[1,2,3],"updatedAt":%d}' "$updated_at" |
  "$bin/brenvo-defaults" write group.com.orvantel.app widget.snapshot -data-file -

bash bench/compare.sh --rss "$runs" \
  "brenvo-widgets status --format waybar" "$(printf '%q ' "$bin/brenvo-widgets" status --format waybar)" \
  "brenvo-widgets timeline --json" "$(printf '%q ' "$bin/brenvo-widgets" timeline --json)"
