#!/usr/bin/env bash
# Quick start, first command: installs what is needed, builds, and runs the main job.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh default
bin=build/default/bin

# The main job works in a throwaway home so that it never touches the user's own inbox.
demo_home=$(mktemp -d)
trap 'rm -rf "$demo_home"' EXIT
export XDG_DATA_HOME="$demo_home/data"

echo "== brenvo-defaults: write and read back a throwaway suite"
"$bin/brenvo-defaults" write demo.suite greeting -string "Hello from Brenvo"
"$bin/brenvo-defaults" read demo.suite greeting

echo "== brenvo-share: add a sample PDF and a text to the share inbox, without a window"
"$bin/brenvo-sample-pdf" "$demo_home/Cell biology.pdf" 2>/dev/null
# A private session bus, when dbus is installed, so the inbox-changed signal has somewhere to go.
share=("$bin/brenvo-share" --add --json --text "Mitochondria make most of a cell's ATP." "$demo_home/Cell biology.pdf")
if command -v dbus-run-session >/dev/null; then
  # The daemon's own complaints (fd limits in containers) are dropped; brenvo-share's are kept.
  outcome=$(dbus-run-session -- sh -c '"$@" 2>&3' sh "${share[@]}" 3>&2 2>/dev/null)
else
  outcome=$("${share[@]}")
fi
echo "$outcome"
python3 - "$outcome" <<'PY'
import json, sys
outcome = json.loads(sys.argv[1])
print(f"Import {outcome['status']} ({outcome['storageMode']} storage).")
for path in outcome["documents"]:
    print(f"  PDF stored at {path}")
if outcome["pendingItem"] is not None:
    print(f"  text appended to the pending list: {outcome['pendingItem']!r}")
PY
echo "The pending list as the Brenvo application reads it:"
"$bin/brenvo-defaults" read group.com.orvantel.app share.pending

echo "== brenvo-widgets: render both widgets (the gallery sample: no snapshot is stored here)"
# The images outlive the throwaway home.
widgets_out=$PWD/build/demo/widgets
"$bin/brenvo-widgets" render --request snapshot --preview --scale 2 -o "$widgets_out"
