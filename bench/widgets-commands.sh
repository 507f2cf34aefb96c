#!/usr/bin/env bash
# Whole-process cost of the commands of brenvo-widgets that only report on the widgets, run
# alternately by bench/compare.sh with peak resident memory (GNU time's %M):
# - timeline --json, snapshot --json and status --format waybar over a snapshot stored 23 hours
#   ago (so the texts carry the relative age), in English and in German, against
#   bench-snapshot-reference: a bare Qt Core program that reads the snapshot with one SQLite
#   query, parses it, formats the age and picks a plural category with ICU and prints a small JSON;
# - list against bench-core-application, a bare Qt Core program.
# Targets: at most 1.2 times the yardstick's time and peak. The instructions each executes follow
# (bench/instructions.sh), a figure the machine's load does not move.
#
# Usage: bench/widgets-commands.sh [RUNS] (default 20), after building the default preset.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
bin=$PWD/build/default/bin
for program in brenvo-widgets brenvo-defaults bench-core-application bench-snapshot-reference; do
  [ -x "$bin/$program" ] || { echo "build the default preset first: $bin/$program is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

# A snapshot with a full garden, stored 23 hours ago the way the Brenvo application stores it.
updated_at=$(( $(date +%s) - 978307200 - 23 * 3600 ))
heat=$(seq 0 111 | awk '{ printf "%s%d", (NR > 1 ? "," : ""), ($1 * 7) % 9 }')
printf '{"schemaVersion":1,"dueCount":12,"streak":6,"heatCounts":[%s],"updatedAt":%d}' "$heat" "$updated_at" |
  "$bin/brenvo-defaults" write group.com.orvantel.app widget.snapshot -data-file -

widgets=$(printf %q "$bin/brenvo-widgets")
for lang in en_US.UTF-8 de_DE.UTF-8; do
  echo "LANG=$lang"
  bash bench/compare.sh --rss "$runs" \
    "timeline --json" "LANG=$lang $widgets timeline --json" \
    "snapshot --json" "LANG=$lang $widgets snapshot --json" \
    "status --format waybar" "LANG=$lang $widgets status --format waybar" \
    "snapshot reference" "LANG=$lang $(printf %q "$bin/bench-snapshot-reference")"
  bash bench/instructions.sh \
    "timeline --json" "LANG=$lang $widgets timeline --json" \
    "snapshot --json" "LANG=$lang $widgets snapshot --json" \
    "status --format waybar" "LANG=$lang $widgets status --format waybar" \
    "snapshot reference" "LANG=$lang $(printf %q "$bin/bench-snapshot-reference")"
done
bash bench/compare.sh --rss "$runs" \
  "brenvo-widgets list" "$widgets list" \
  "bare QCoreApplication" "$(printf %q "$bin/bench-core-application")"
bash bench/instructions.sh \
  "brenvo-widgets list" "$widgets list" \
  "bare QCoreApplication" "$(printf %q "$bin/bench-core-application")"
