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
