#!/usr/bin/env bash
# Counts the sync system calls (fsync, fdatasync, sync_file_range, msync) of each
# `brenvo-share --add` in a row of Adds, in both storage modes, with a small pending list, 100,000
# items or one 10 MB item pending. The suite starts without a WAL, as a program that checkpoints
# on close leaves it, so the first Add makes one (its folder is synced too). Target: at most two
# for every Add after that, and three for the Add that checkpoints the WAL (about once per 1,000
# pages written: every other Add with 100,000 items or a 10 MB item pending).
#
# Usage: bench/pending-syncs.sh [ADDS] (default 6), after building the default preset.
set -euo pipefail
cd "$(dirname "$0")/.."
adds=${1:-6}
bin=$PWD/build/default/bin
for program in brenvo-share brenvo-share-fallback; do
  [ -x "$bin/$program" ] || { echo "build the default preset first: $bin/$program is missing" >&2; exit 1; }
done
command -v strace >/dev/null || { echo "pending-syncs.sh needs strace (Debian package strace)" >&2; exit 1; }

# On the disk, not in memory, as the syncs are what is counted.
work=$(mktemp -d "${BENCH_DIR:-$PWD/build}/pending-syncs.XXXXXX")
trap 'rm -rf "$work"' EXIT
unset DBUS_SESSION_BUS_ADDRESS

python3 - "$work" <<'PYTHON'
import json, sqlite3, sys
work = sys.argv[1]
cases = {
    "small": ["Shared note %d" % i for i in range(10)],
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

for case in small items100k item10MB; do
  for mode in app-group fallback; do
    export XDG_DATA_HOME=$work/$case-$mode
    container=$XDG_DATA_HOME/group-containers/group.com.orvantel.app
    mkdir -p -m 0700 "$XDG_DATA_HOME/group-containers" "$container" "$XDG_DATA_HOME/Brenvo"
    cp "$work/$case.sqlite3" "$container/defaults.sqlite3"
    cp "$work/$case.json" "$XDG_DATA_HOME/Brenvo/share-pending.json"
    program=brenvo-share
    [ "$mode" = fallback ] && program=brenvo-share-fallback
    counts=()
    for i in $(seq "$adds"); do
      strace -f -qq -o "$work/trace" -e trace=fsync,fdatasync,sync_file_range,msync \
        "$bin/$program" --add --text "Shared note $i" >/dev/null
      counts+=("$(grep -c . "$work/trace" || true)")
    done
    printf '%-10s %-10s syncs per Add: %s\n' "$mode" "$case" "${counts[*]}"
  done
done
