#!/usr/bin/env bash
# Whole-process cost of `brenvo-share --add` against `bench-bare-add`, a bare Qt program that
# stores the same import with the same durability and checks nothing, run alternately by
# bench/compare.sh with peak RSS, in two cases:
#   text    a text appended to a pending list of 10 items (one WAL transaction, full sync);
#           targets: at most 1.5 times the bare time and 1.5 times its peak RSS
#   pdf     a 50 MB PDF and a text: the PDF copied once (copy_file_range, fsync, rename), then
#           the text appended; target: at most 1.2 times the bare time
# Before every run the suite goes back to its 10 items and the stored PDFs are removed.
#
# Usage: bench/share-add.sh [RUNS] (default 20), after building the default preset.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
bin=$PWD/build/default/bin
for program in brenvo-share bench-bare-add brenvo-sample-pdf; do
  [ -x "$bin/$program" ] || { echo "build the default preset first: $bin/$program is missing" >&2; exit 1; }
done

# On the disk, not in memory: the syncs are part of what is measured.
work=$(mktemp -d "${BENCH_DIR:-$PWD/build}/share-add.XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data
unset DBUS_SESSION_BUS_ADDRESS
container=$XDG_DATA_HOME/group-containers/group.com.orvantel.app
documents=$container/SharedDocuments
mkdir -p -m 0700 "$XDG_DATA_HOME/group-containers" "$container"
mkdir -p "$documents"
"$bin/brenvo-sample-pdf" "$work/Lecture notes.pdf" --pad-to 50000000 2>/dev/null
text="Krebs cycle: eight steps in the mitochondrial matrix"

python3 - "$work/suite.sqlite3" <<'PYTHON'
import json, sqlite3, sys
database = sqlite3.connect(sys.argv[1])
database.execute("PRAGMA journal_mode=WAL")
database.execute("CREATE TABLE defaults(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)")
items = ["Shared note %d: https://example.com/articles/%d" % (i, i) for i in range(10)]
database.execute("INSERT INTO defaults VALUES ('share.pending', 'array', ?)", (json.dumps(items),))
database.commit()
database.close()
PYTHON

q() { printf %q "$1"; }
reset="rm -f $(q "$container")/defaults.sqlite3* && cp $(q "$work/suite.sqlite3") $(q "$container/defaults.sqlite3") && find $(q "$documents") -type f -delete"
# Both must store what they are given before they are timed.
bash -c "$reset" && "$bin/brenvo-share" --add --text "$text" "$work/Lecture notes.pdf" >/dev/null
[ "$(find "$documents" -type f | wc -l)" -eq 1 ] || { echo "brenvo-share did not store the PDF" >&2; exit 1; }
bash -c "$reset" && "$bin/bench-bare-add" "$container/defaults.sqlite3" "$text" "$work/Lecture notes.pdf" "$documents"
[ "$(find "$documents" -type f | wc -l)" -eq 1 ] || { echo "bench-bare-add did not store the PDF" >&2; exit 1; }

echo "== text"
bash bench/compare.sh --rss --prepare "$reset" "$runs" \
  "brenvo-share --add" "$(q "$bin/brenvo-share") --add --text $(q "$text")" \
  "bare add" "$(q "$bin/bench-bare-add") $(q "$container/defaults.sqlite3") $(q "$text")"
echo "== 50 MB PDF and text"
bash bench/compare.sh --rss --prepare "$reset" "$runs" \
  "brenvo-share --add" "$(q "$bin/brenvo-share") --add --text $(q "$text") $(q "$work/Lecture notes.pdf")" \
  "bare add" "$(q "$bin/bench-bare-add") $(q "$container/defaults.sqlite3") $(q "$text") $(q "$work/Lecture notes.pdf") $(q "$documents")"
