#!/usr/bin/env bash
# Opens a file manager on a throwaway desktop, for checking "Add to Brenvo" by eye: the build is
# installed into a throwaway prefix that XDG_DATA_DIRS names first, the Thunar action and the GNOME
# Files script are copied into a throwaway home as a user would, and brenvo-share on the PATH logs
# its arguments before it runs. A PDF, a text and an RTF file wait in the folder shown.
#
# Usage: tools/file-manager-session.sh BUILD_DIR DISPLAY FILE_MANAGER [ARGUMENT]...
#   e.g. tools/file-manager-session.sh build/default :91 nemo
# Then drive it with DISPLAY=:91 xdotool (right-click a file) and look with import -window root.
# The file managers are not project dependencies: install the one to check (dolphin, nemo, caja
# with caja-actions, pcmanfm with libfm-modules, pcmanfm-qt, thunar, nautilus) by hand.
# Runs until Enter or Ctrl+C, then ends what it started and removes everything it made.
set -euo pipefail
build=$(realpath "$1")
display=$2
shift 2
here=$(dirname "$(realpath "$0")")

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export XDG_DATA_DIRS=$work/prefix/share:/usr/local/share:/usr/share
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/Thunar" "$XDG_DATA_HOME/nautilus/scripts" "$work/bin" \
         "$XDG_CONFIG_HOME/gtk-3.0"
chmod 700 "$XDG_RUNTIME_DIR"
cp "$work/prefix/share/brenvo/file-managers/thunar-uca.xml" "$XDG_CONFIG_HOME/Thunar/uca.xml"
cp "$work/prefix/share/brenvo/file-managers/Add to Brenvo" "$XDG_DATA_HOME/nautilus/scripts/"
# GTK 3 shows icons in menus only where the desktop asks for them, as MATE does.
printf '[Settings]\ngtk-menu-images=1\n' >"$XDG_CONFIG_HOME/gtk-3.0/settings.ini"

cat >"$work/bin/brenvo-share" <<EOF
#!/bin/sh
{ printf 'brenvo-share'; for a in "\$@"; do printf ' [%s]' "\$a"; done; echo; } >>"$work/calls.log"
exec "$work/prefix/bin/brenvo-share" "\$@"
EOF
chmod +x "$work/bin/brenvo-share"
export PATH=$work/bin:$work/prefix/bin:$PATH

files=$work/files
mkdir -p "$files"
"$build/bin/brenvo-sample-pdf" "$files/Lab notes.pdf" >/dev/null
printf 'Krebs cycle: eight steps\n' >"$files/notes.txt"
cp "$here/../tests/fixtures/rtf/libreoffice-letter.rtf" "$files/letter.rtf"

export DISPLAY=$display
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 1
eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")
# A window manager places the windows and menus as on a desktop.
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
fi

"$@" "$files" >"$work/file-manager.log" 2>&1 &
pids+=($!)
echo "files: $files"
echo "brenvo-share's arguments: $work/calls.log"
read -r -p "Press Enter to end. " _ || true
