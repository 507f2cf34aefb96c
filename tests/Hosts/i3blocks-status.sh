#!/bin/sh
# Runs i3blocks itself with a block that runs `brenvo-widgets status --watch`, and checks that the
# bar line i3blocks writes follows the stored snapshot. Usage: i3blocks-status.sh BRENVO_WIDGETS
# BRENVO_DEFAULTS. Exits 77 (skipped) where i3blocks is not installed.
set -eu
widgets=$1
defaults=$2
command -v i3blocks >/dev/null || exit 77

sandbox=$(mktemp -d)
trap 'kill -- -$bar 2>/dev/null || true; rm -rf "$sandbox"' EXIT
export XDG_DATA_HOME="$sandbox/data" XDG_CONFIG_HOME="$sandbox/config" XDG_RUNTIME_DIR="$sandbox"
cat >"$sandbox/config.ini" <<CONFIG
[brenvo]
command=$widgets status --format i3blocks --watch
interval=persist
format=json
CONFIG

# A session of its own, so the block's command ends with the bar.
setsid i3blocks -c "$sandbox/config.ini" >"$sandbox/bar" 2>"$sandbox/errors" &
bar=$!

# Waits up to 30 s (a loaded machine) for the bar to show the text.
shows() {
    for _ in $(seq 300); do
        grep -qF "\"full_text\":\"$1\"" "$sandbox/bar" && return 0
        sleep 0.1
    done
    echo "The bar never showed \"$1\"; it wrote:" >&2
    cat "$sandbox/bar" "$sandbox/errors" >&2
    return 1
}

shows "Brenvo · Get started"
now=$(($(date +%s) - 978307200))
printf '{"schemaVersion":1,"dueCount":12,"streak":6,"heatCounts":[],"updatedAt":%s}' $((now - 7 * 3600)) |
    "$defaults" write group.com.orvantel.app widget.snapshot -data-file -
shows "6-day streak · 12 due · Updated 7 hours ago"
printf '{"schemaVersion":1,"dueCount":0,"streak":7,"heatCounts":[],"updatedAt":%s}' "$now" |
    "$defaults" write group.com.orvantel.app widget.snapshot -data-file -
shows "7-day streak · All caught up"
grep -qF '"short_text":"All caught up"' "$sandbox/bar"
