#!/usr/bin/env bash
# Whole-process time of one share of 250 PDFs of 1 MB and 250 texts through
# `brenvo-share --print-draft` (load: open every PDF and read its size, print the draft),
# against `cp` of the same 250 files into a fresh folder, measured alternately in the same run by
# bench/compare.sh. Target: at most 1.5 times cp.
#
# Usage: bench/share-print-draft.sh [RUNS] (default 10), after building the default preset.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
share=$PWD/build/default/bin/brenvo-share
[ -x "$share" ] || { echo "build the default preset first: $share is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/pdfs" "$work/tmp"
for i in $(seq -w 1 250); do
  { printf '%%PDF-1.4\n'; head -c $((1048576 - 9)) /dev/urandom; } > "$work/pdfs/Document $i.pdf"
done
texts=()
for i in $(seq 1 250); do
  texts+=(--text "Shared text number $i, a sentence or two that came with the documents.")
done
printf '%q ' "$share" --print-draft "$work"/pdfs/*.pdf "${texts[@]}" > "$work/share.sh"
echo '> /dev/null' >> "$work/share.sh"
# A fresh folder for every copy; the previous copy is removed before each run, untimed.
printf 'mkdir %q && cp %q/*.pdf %q\n' "$work/copy" "$work/pdfs" "$work/copy" > "$work/cp.sh"

# The same file system for both; the share writes nothing there (nor anywhere else).
export TMPDIR=$work/tmp
unset XDG_RUNTIME_DIR

bash bench/compare.sh --prepare "rm -rf $(printf %q "$work/copy")" "$runs" "brenvo-share --print-draft" "bash $work/share.sh" "cp" "bash $work/cp.sh"
