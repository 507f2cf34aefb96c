#!/usr/bin/env bash
# Whole-process time of saving one 50 MB PDF into the share inbox (test, name and copy, through
# the test helper `test-share-inbox fallback save`), against `cp` of the same file, measured
# alternately in the same run by bench/compare.sh. Target: at most 1.2 times cp. The in-process
# figure of the save alone is bench `share_inbox --benchmark_filter=50MB`.
#
# Usage: bench/share-save-document.sh [RUNS] (default 20), after building the default preset.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
helper=$PWD/build/default/bin/test-share-inbox
[ -x "$helper" ] || { echo "build the default preset first: $helper is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{ printf '%%PDF-1.7\n'; head -c $((52428800 - 9)) /dev/urandom; } > "$work/large.pdf"
# The inbox lives in the same file system as the source and the cp target.
export XDG_DATA_HOME=$work/data

bash bench/compare.sh --prepare "rm -rf $(printf %q "$work/data/Brenvo/SharedDocuments") $(printf %q "$work/copy.pdf")" \
  "$runs" \
  "saveSharedDocument" "$(printf %q "$helper") fallback save $(printf %q "$work/large.pdf") Large" \
  "cp" "cp $(printf %q "$work/large.pdf") $(printf %q "$work/copy.pdf")"
