#!/usr/bin/env bash
# Whole-process time of `brenvo-share --add` refusing a 2 GiB PDF against adding one of exactly
# 50 MB (the largest the inbox stores), run alternately by bench/compare.sh. A PDF known to be
# over the limit is never read: its Add is refused at once. Target: refusing costs no more than
# adding (medians).
#
# Usage: bench/share-add-over-limit.sh [RUNS] (default 3), after building the default preset.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
bin=$PWD/build/default/bin
for program in brenvo-share brenvo-sample-pdf; do
  [ -x "$bin/$program" ] || { echo "build the default preset first: $bin/$program is missing" >&2; exit 1; }
done

# On the disk, not in memory: the stored copy's sync is part of what is measured.
work=$(mktemp -d "${BENCH_DIR:-$PWD/build}/share-add-over-limit.XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data
unset DBUS_SESSION_BUS_ADDRESS
"$bin/brenvo-sample-pdf" "$work/At the limit.pdf" --pad-to 52428800 2>/dev/null
# Written out, not sparse: a copy of it would cost what a copy of real data costs.
"$bin/brenvo-sample-pdf" "$work/Too large.pdf" --pad-to 2147483648 2>/dev/null

# The refusal is status 4 (Add failed); anything else counts as a failed run.
printf '%q --add %q; test $? -eq 4\n' "$bin/brenvo-share" "$work/Too large.pdf" > "$work/refuse.sh"
printf '%q --add %q\n' "$bin/brenvo-share" "$work/At the limit.pdf" > "$work/add.sh"

bash bench/compare.sh --prepare "rm -rf $(printf %q "$XDG_DATA_HOME")" "$runs" \
  "refuse 2 GiB" "bash $work/refuse.sh" "add 50 MB" "bash $work/add.sh"
