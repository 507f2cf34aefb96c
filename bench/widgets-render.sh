#!/usr/bin/env bash
# Whole-process cost of `brenvo-widgets render --request snapshot` of both widgets at scale 2 (two
# PNG files drawn from a stored, current snapshot, so the garden's 112 cells are drawn), against
# paint-reference, a bare offscreen Qt program that reads the snapshot and formats its age and
# plural as the data commands' yardstick does, draws the same two pictures (112 rounded
# rectangles, the flame and the texts) and saves them with libpng at our encoder's settings, run
# alternately in the same run by bench/compare.sh with peak resident memory (GNU time's %M).
# Targets: at most 1.1 times the reference's time and peak. The instructions each executes follow
# (bench/instructions.sh), a figure the machine's load does not move.
#
# Usage: bench/widgets-render.sh [RUNS] (default 20), after building the default preset.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
bin=$PWD/build/default/bin
for program in brenvo-widgets brenvo-widgets-render.so brenvo-defaults paint-reference; do
  [ -x "$bin/$program" ] || { echo "build the default preset first: $bin/$program is missing" >&2; exit 1; }
done
[ -f bench/compare.sh ] || { echo "bench/compare.sh is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

# A current snapshot with a full garden, stored the way the Brenvo application stores it.
updated_at=$(( $(date +%s) - 978307200 ))
heat=$(seq 0 111 | awk '{ printf "%s%d", (NR > 1 ? "," : ""), ($1 * 7) % 9 }')
printf '{"schemaVersion":1,"dueCount":12,"streak":6,"heatCounts":[%s],"updatedAt":%d}' "$heat" "$updated_at" |
  "$bin/brenvo-defaults" write group.com.orvantel.app widget.snapshot -data-file -

bash bench/compare.sh --rss "$runs" \
  "brenvo-widgets render --scale 2" "$(printf '%q ' "$bin/brenvo-widgets" render --request snapshot --scale 2 -o "$work/widgets")" \
  "paint-reference" "$(printf '%q ' "$bin/paint-reference" "$work")"
bash bench/instructions.sh \
  "brenvo-widgets render --scale 2" "$(printf '%q ' "$bin/brenvo-widgets" render --request snapshot --scale 2 -o "$work/widgets")" \
  "paint-reference" "$(printf '%q ' "$bin/paint-reference" "$work")"
