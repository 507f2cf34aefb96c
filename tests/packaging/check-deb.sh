#!/usr/bin/env bash
# Builds the Debian package with cpack, checks its dependencies and contents, has lintian check
# it, unpacks it into a throwaway root, runs the programs from there, and checks that taking its files away again (as
# dpkg --remove does: the package has no maintainer scripts) leaves nothing behind.
# Usage: check-deb.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(echo "$work"/out/*.deb)
[ -f "$deb" ] || { echo "FAIL: cpack made no .deb" >&2; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6core6 libqt6widgets6 libicu72 libsqlite3-0; do
  [[ $depends == *"$library"* ]] || { echo "FAIL: Depends lacks $library: $depends" >&2; exit 1; }
done
dpkg-deb -e "$deb" "$work/control"
for script in preinst postinst prerm postrm; do
  [ ! -e "$work/control/$script" ] || { echo "FAIL: the package has a $script" >&2; exit 1; }
done
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t)
for expected in ./usr/share/man/man1/brenvo-share.1.gz ./usr/share/bash-completion/completions/brenvo-share \
                ./usr/share/zsh/vendor-completions/_brenvo-share ./usr/share/fish/vendor_completions.d/brenvo-share.fish \
                ./usr/share/brenvo/translations/de.json ./usr/share/icons/hicolor/scalable/apps/brenvo.svg \
                ./usr/share/applications/brenvo-share.desktop ./usr/libexec/brenvo/brenvo-widgets-show \
                ./usr/libexec/brenvo/brenvo-share-panel ./usr/libexec/brenvo/brenvo-share-browser-host \
                ./etc/chromium/native-messaging-hosts/com.orvantel.brenvo.share.json \
                ./usr/lib/mozilla/native-messaging-hosts/com.orvantel.brenvo.share.json \
                ./usr/share/brenvo/browser/chromium/manifest.json \
                ./usr/share/brenvo/browser/share@brenvo.orvantel.com.xpi; do
  grep -qx -- "$expected" <<<"$files" || { echo "FAIL: the package lacks $expected" >&2; exit 1; }
done

# Debian's own checks, down to the pedantic ones. A tag that does not apply goes, with the reason,
# into the package's overrides (data/lintian-overrides).
if ! report=$(lintian --allow-root --fail-on error,warning,info,pedantic --display-info --pedantic \
                --display-experimental "$deb" 2>&1); then
  echo "FAIL: lintian reports:" >&2
  echo "$report" >&2
  exit 1
fi

root=$work/root
dpkg -x "$deb" "$root"
# Chromium reads system host manifests from /etc only; both name the host where the package puts it.
for manifest in "$root"/etc/chromium/native-messaging-hosts/*.json "$root"/usr/lib/mozilla/native-messaging-hosts/*.json; do
  grep -q '"path": "/usr/libexec/brenvo/brenvo-share-browser-host"' "$manifest" ||
    { echo "FAIL: $manifest names another host" >&2; exit 1; }
done
source "$(dirname "$0")/check-tree.sh"
check_tree "$root/usr" "$work"

# Removal: delete the package's files, then its folders when empty; nothing may remain.
# The MIME cache that check_tree built belongs to the desktop database, not to the package.
rm -f "$root/usr/share/applications/mimeinfo.cache"
grep -v '/$' <<<"$files" | (cd "$root" && xargs -d '\n' rm -f --)
find "$root" -depth -type d -empty -delete
[ ! -e "$root" ] || { echo "FAIL: left behind after removal:" >&2; find "$root" >&2; exit 1; }
echo "package $(basename "$deb"): all checks passed"
