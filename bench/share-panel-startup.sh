#!/usr/bin/env bash
# Start-up of the share panel: from process start until `brenvo-share` shows the loaded share of
# one 5 MB PDF and a link in its window, against two bare Qt programs, measured alternately in the
# same run by bench/compare.sh: a dialog with what the panel shows at least, a text editor, a
# label and two buttons (bench-bare-compose-dialog; target: at most 1.3 times it), and an empty
# dialog (bench-empty-dialog; target: at most 1.5 times it). Every program exits as soon as its
# window has been drawn: brenvo-share is run as `bench-share`, the same program, which starts
# `bench-share-panel-ready`, the panel program with that exit added.
#
# Usage: bench/share-panel-startup.sh [RUNS] (default 20), after building the default preset.
# Runs on a private Xvfb display when Xvfb is installed, else on Qt's offscreen platform
# (BRENVO_BENCH_PLATFORM=offscreen forces that).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
bin=$PWD/build/default/bin
for program in bench-share bench-share-panel-ready bench-bare-compose-dialog bench-empty-dialog brenvo-sample-pdf; do
  [ -x "$bin/$program" ] || { echo "build the default preset first: $bin/$program is missing" >&2; exit 1; }
done
[ -f bench/compare.sh ] || { echo "bench/compare.sh is missing" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

"$bin/brenvo-sample-pdf" "$work/Lecture notes.pdf" --pad-to 5000000 2>/dev/null
mkdir -p -m 0700 "$work/runtime"
export XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime TMPDIR=$work
unset DBUS_SESSION_BUS_ADDRESS

if [ "${BRENVO_BENCH_PLATFORM:-}" != offscreen ] && command -v Xvfb >/dev/null; then
  # A display of our own, up before the first run and shared by both programs.
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  export DISPLAY=:$(cat "$work/display")
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  echo "display: Xvfb $DISPLAY"
else
  export QT_QPA_PLATFORM=offscreen
  echo "display: Qt offscreen"
fi

printf 'exec %q %q %q\n' "$bin/bench-share" "$work/Lecture notes.pdf" \
  "https://example.com/biology/respiration" > "$work/share.sh"
printf 'exec %q\n' "$bin/bench-empty-dialog" > "$work/dialog.sh"
printf 'exec %q\n' "$bin/bench-bare-compose-dialog" > "$work/compose.sh"

# The share panel must come up with the loaded draft and leave nothing behind.
bash "$work/share.sh" || { echo "brenvo-share did not show the panel" >&2; exit 1; }

bash bench/compare.sh --rss "$runs" "empty Qt dialog" "bash $work/dialog.sh" "brenvo-share panel" "bash $work/share.sh" \
  "bare compose dialog" "bash $work/compose.sh"
