#!/usr/bin/env bash
# Whole-process cost of one pending-list append, in both storage modes, with 100,000 items or one
# 10 MB item already pending: `bench-pending-append` (the inbox's own append) against
# `bench-pending-splice` (a bare read-splice-write of the same bytes with the same syncs), run
# alternately by bench/compare.sh with peak RSS. Targets: at most 1.2 times the bare time and 1.5
# times its peak RSS.
#
# Usage: bench/pending-append.sh [RUNS] (default 20), after building the default preset.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
bin=$PWD/build/default/bin
for program in bench-pending-append bench-pending-splice; do
  [ -x "$bin/$program" ] || { echo "build the default preset first: $bin/$program is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data
container=$XDG_DATA_HOME/group-containers/group.com.orvantel.app
fallback=$XDG_DATA_HOME/Brenvo
item="One more shared note with a short comment"

# Writes the stored list of one case as a JSON file and as a defaults database, kept aside.
python3 - "$work" <<'PYTHON'
import json, sqlite3, sys
work = sys.argv[1]
cases = {
    "items100k": ["Shared note %d: https://example.com/articles/%d with a short comment" % (i, i)
                  for i in range(100_000)],
    "item10MB": ["x" * (10 * 1024 * 1024)],
}
for name, items in cases.items():
    text = json.dumps(items, separators=(",", ":"), ensure_ascii=False).replace("/", "\\/")
    with open(f"{work}/{name}.json", "w", encoding="utf-8") as out:
        out.write(text)
    database = sqlite3.connect(f"{work}/{name}.sqlite3")
    database.execute("PRAGMA journal_mode=WAL")
    database.execute("CREATE TABLE defaults(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)")
    database.execute("INSERT INTO defaults VALUES ('share.pending', 'array', ?)", (text,))
    database.commit()
    database.close()
PYTHON

q() { printf %q "$1"; }
for case in items100k item10MB; do
  echo "== app-group, $case"
  bash bench/compare.sh --rss \
    --prepare "mkdir -p $(q "$container") && rm -f $(q "$container")/defaults.sqlite3* && cp $(q "$work/$case.sqlite3") $(q "$container/defaults.sqlite3")" \
    "$runs" \
    "appendPendingItem" "$(q "$bin/bench-pending-append") app-group $(q "$item")" \
    "bare splice" "$(q "$bin/bench-pending-splice") app-group $(q "$container/defaults.sqlite3") $(q "$item")"
  echo "== fallback, $case"
  bash bench/compare.sh --rss \
    --prepare "mkdir -p $(q "$fallback") && cp $(q "$work/$case.json") $(q "$fallback/share-pending.json")" \
    "$runs" \
    "appendPendingItem" "$(q "$bin/bench-pending-append") fallback $(q "$item")" \
    "bare splice" "$(q "$bin/bench-pending-splice") fallback $(q "$fallback") $(q "$item")"
done
