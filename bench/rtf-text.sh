#!/usr/bin/env bash
# Whole-process time and peak RSS of reading the plain text of a 10 MB and a 50 MB RTF document:
# `bench-rtf-text` (the RTF reader alone, text to standard output) and `brenvo-share --print-draft
# --rtf` (the whole program around it), against `unrtf --text` (Debian package unrtf) on the same
# file, run alternately by bench/compare.sh. Target: at most unrtf's peak RSS, and no slower.
#
# Usage: bench/rtf-text.sh [RUNS] (default 5), after building the default preset.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
bin=$PWD/build/default/bin
for program in bench-rtf-text brenvo-share; do
  [ -x "$bin/$program" ] || { echo "build the default preset first: $bin/$program is missing" >&2; exit 1; }
done
command -v unrtf >/dev/null || { echo "unrtf is missing (apt-get install unrtf)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A word-processor-like document: font and colour tables, then paragraphs with formatting,
# code-page escapes, a Unicode escape and quotes, repeated to the size asked for.
python3 - "$work" <<'PYTHON'
import sys
work = sys.argv[1]
head = (r"{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Helvetica;}{\f1\froman\fcharset0 Times;}}"
        r"{\colortbl;\red255\green0\blue0;}{\info{\title Generated}}\viewkind4\uc1" "\n")
paragraph = (r"\pard\sa200\f0\fs24 Photosynthesis converts light energy into chemical energy. "
             r"{\b Chlorophyll} absorbs light mostly in the {\i blue} and {\cf1 red} parts of the spectrum; "
             r"caf\'e9 na\'efve \u8212\'97 r\'e9sum\'e9 \ldblquote quoted\rdblquote\tab end.\par" "\n")
for megabytes in (10, 50):
    count = (megabytes * 1024 * 1024 - len(head)) // len(paragraph) + 1
    with open(f"{work}/document-{megabytes}MB.rtf", "w") as out:
        out.write(head + paragraph * count + "}\n")
PYTHON

q() { printf %q "$1"; }
for megabytes in 10 50; do
  document=$work/document-${megabytes}MB.rtf
  echo "== ${megabytes} MB"
  bash bench/compare.sh --rss "$runs" \
    "RtfReader" "$(q "$bin/bench-rtf-text") $(q "$document")" \
    "brenvo-share --print-draft" "$(q "$bin/brenvo-share") --print-draft --rtf $(q "$document")" \
    "unrtf --text" "unrtf --text $(q "$document")"
done
