#!/usr/bin/env bash
# Whole-process cost of the commands of brenvo-widgets that only report on the widgets (list,
# timeline --json, snapshot --json, status) over a stored, stale snapshot (and timeline --json over
# a current one, whose texts need no relative age), against
# bench-core-application, a bare Qt Core program, run alternately by bench/compare.sh with peak
# resident memory (GNU time's %M). Target: at most 1.5 times the bare program's time and peak.
#
# Usage: bench/widgets-commands.sh [RUNS] (default 20), after building the default preset.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
bin=$PWD/build/default/bin
for program in brenvo-widgets brenvo-defaults bench-core-application; do
  [ -x "$bin/$program" ] || { echo "build the default preset first: $bin/$program is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

# Stores a snapshot with a full garden, updated the given number of seconds ago, in the data folder.
store_snapshot() {
  local data=$1 age=$2 updated_at heat
  updated_at=$(( $(date +%s) - 978307200 - age ))
  heat=$(seq 0 111 | awk '{ printf "%s%d", (NR > 1 ? "," : ""), ($1 * 7) % 9 }')
  printf '{"schemaVersion":1,"dueCount":12,"streak":6,"heatCounts":[%s],"updatedAt":%d}' "$heat" "$updated_at" |
    XDG_DATA_HOME=$data "$bin/brenvo-defaults" write group.com.orvantel.app widget.snapshot -data-file -
}
# Stale, so the texts carry the relative age as well.
store_snapshot "$XDG_DATA_HOME" $(( 7 * 3600 ))
store_snapshot "$work/current" 60

widgets=$(printf %q "$bin/brenvo-widgets")
bash bench/compare.sh --rss "$runs" \
  "brenvo-widgets list" "$widgets list" \
  "brenvo-widgets timeline --json" "$widgets timeline --json" \
  "timeline --json (current)" "XDG_DATA_HOME=$(printf %q "$work/current") $widgets timeline --json" \
  "brenvo-widgets snapshot --json" "$widgets snapshot --json" \
  "brenvo-widgets status" "$widgets status" \
  "bare QCoreApplication" "$(printf %q "$bin/bench-core-application")"
