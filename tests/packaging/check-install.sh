#!/usr/bin/env bash
# Installs the build into a throwaway prefix and checks it as a desktop would see it, with an
# XDG_DATA_DIRS that holds nothing but the prefix: desktop entries validate, every icon named
# resolves, no MIME default points at brenvo-share, each program answers --help and --version,
# the metainfo validates, the file-manager actions have their documented keys, the bash, zsh and
# fish completions offer what --help names, and the programs run from the prefix.
# Usage: check-install.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
source "$(dirname "$0")/check-tree.sh"
check_tree "$prefix" "$work"
# The browsers' host manifests, under the prefix, start the prefix's own host.
for manifest in etc/chromium lib/mozilla; do
  host=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["path"])' \
           "$prefix/$manifest/native-messaging-hosts/com.orvantel.brenvo.share.json")
  [ "$host" = "$prefix/libexec/brenvo/brenvo-share-browser-host" ] && [ -x "$host" ] ||
    { echo "FAIL: $manifest's host manifest names $host" >&2; exit 1; }
done
echo "install into $prefix: all checks passed"
