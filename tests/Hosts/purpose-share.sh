#!/bin/sh
# Brenvo's entry in KDE's share menu, met as an application's Share menu meets it through Debian's
# Purpose libraries: offered for a PDF, a text file and a web link, not for an image, and not
# while brenvo-share is off the PATH; its job opens the panel on a shared PDF, whose Add stores
# that PDF and ends the job well, and a cancelled panel ends the job as cancelled.
# Run in a session bus of its own. Usage: purpose-share.sh BUILD_DIR [PURPOSE_CLIENT]
set -eu
build=$1
client=${2:-}
if [ -z "$client" ]; then
    echo "libkf5purpose-dev is not installed: there is no Share menu to check with." >&2
    exit 77
fi
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
xvfb=
cleanup() { [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
export XDG_DATA_DIRS="$prefix/share:/usr/share" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
export HOME="$work/home" PATH="$prefix/bin:$PATH" ASAN_OPTIONS=detect_leaks=0
unset QT_QPA_PLATFORM
mkdir -p "$HOME" "$XDG_DATA_HOME"
pdf="$work/Paper.pdf"
printf '%%PDF-1.4\n%%%%EOF\n' >"$pdf"
printf 'words\n' >"$work/notes.txt"
id=com.orvantel.brenvo.share

offered() { "$client" list "$@" | grep -qx "$id"; }
offered application/pdf "file://$pdf" || fail "not offered for a PDF"
offered text/plain "file://$work/notes.txt" || fail "not offered for a text file"
offered text/x-uri https://example.com/article || fail "not offered for a web link"
! offered image/png "file://$work/photo.png" || fail "offered for an image"
PATH=/usr/bin:/bin offered application/pdf "file://$pdf" && fail "offered without brenvo-share on the PATH"

Xvfb -displayfd 3 -screen 0 1280x800x24 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"

# Runs the entry's job on the PDF and presses KEY in the panel until the job ends (a key that
# comes before the PDF has loaded is not yet taken); prints how the job ended.
run_and_press() {
    "$client" run "$id" application/pdf "file://$pdf" >"$work/end.json" &
    job=$!
    timeout 60 xdotool search --sync --onlyvisible --name '^Add to Brenvo$' >/dev/null ||
        fail "the job opened no panel"
    for _ in $(seq 60); do
        kill -0 "$job" 2>/dev/null || break
        xdotool search --onlyvisible --name '^Add to Brenvo$' windowfocus --sync key "$1" 2>/dev/null || true
        sleep 0.5
    done
    wait "$job" || fail "the Share menu's client failed"
    cat "$work/end.json"
}

end=$(run_and_press Escape)
case $end in '{"error":1,"errorText":"Nothing was added to Brenvo.",'*) ;; *) fail "a cancelled panel ended the job as $end" ;; esac
stored="$XDG_DATA_HOME/group-containers/group.com.orvantel.app/SharedDocuments"
[ -z "$(ls -A "$stored" 2>/dev/null)" ] || fail "Cancel stored something"

end=$(run_and_press ctrl+Return)
[ "$end" = '{"error":0,"errorText":"","output":{}}' ] || fail "Add ended the job as $end"
ls "$stored"/*-Paper.pdf >/dev/null 2>&1 || fail "the shared PDF was not stored: $(ls -A "$stored" 2>&1)"
cmp -s "$pdf" "$stored"/*-Paper.pdf || fail "the stored PDF differs from the shared one"
echo "Share menu: offered for PDF, text and link; the job opens the panel and reports its end"
