#!/bin/sh
# Checks the Plasma applet, the GNOME Shell extension and the share menu's entry as their desktops
# read them: metadata that names the folder it is in, the files it names, JavaScript that gjs (the
# GNOME Shell's engine) parses, and the entry's description in every language of the string
# tables. Where kpackagetool5 and Plasma's package structures are installed, the applet is
# also installed with kpackagetool5. Usage: check-host-packages.sh HOSTS_FOLDER.
set -eu
hosts=$1
applet="$hosts/plasma/com.orvantel.brenvo.widgets"
extension="$hosts/gnome-shell/brenvo@orvantel.com"

python3 - "$applet" "$extension" "$hosts/purpose/com.orvantel.brenvo.share" "$hosts/../translations" <<'PYTHON'
import glob, json, os, sys
applet, extension, purpose, translations = sys.argv[1:]
meta = json.load(open(os.path.join(applet, "metadata.json")))
assert meta["KPlugin"]["Id"] == os.path.basename(applet), "the applet's Id must be its folder's name"
assert meta["KPackageStructure"] == "Plasma/Applet"
assert meta["X-Plasma-API"] == "declarativeappletscript"
assert os.path.isfile(os.path.join(applet, "contents", meta["X-Plasma-MainScript"]))
for name in ("config/main.xml", "config/config.qml", "ui/configGeneral.qml"):
    assert os.path.isfile(os.path.join(applet, "contents", name)), name
meta = json.load(open(os.path.join(extension, "metadata.json")))
assert meta["uuid"] == os.path.basename(extension), "the extension's uuid must be its folder's name"
assert "43" in meta["shell-version"], "Debian 12's GNOME Shell is 43"
assert os.path.isfile(os.path.join(extension, "extension.js"))
meta = json.load(open(os.path.join(purpose, "metadata.json")))
plugin = meta["KPlugin"]
assert plugin["Id"] == os.path.basename(purpose), "the share entry's Id must be its folder's name"
assert meta["X-Purpose-PluginTypes"] == ["Export"]
assert os.path.isfile(os.path.join(purpose, "contents", "code", "main.sh.in"))
for table in glob.glob(os.path.join(translations, "*.json")):
    strings = json.load(open(table))
    locale = strings["locale"]
    if locale != "en":
        expected = strings["strings"]["Add to Brenvo"]["translation"]
        assert plugin.get("Description[%s]" % locale) == expected, "the share entry's description in " + locale
PYTHON

if command -v gjs >/dev/null; then
    gjs -c 'const [, bytes] = imports.gi.GLib.file_get_contents(ARGV[0]);
            new Function(new TextDecoder().decode(bytes));' "$extension/extension.js"
else
    echo "gjs is not installed: the extension's JavaScript was not parsed." >&2
fi

if command -v kpackagetool5 >/dev/null && kpackagetool5 --list-types 2>/dev/null | grep -q 'Plasma/Applet'; then
    sandbox=$(mktemp -d)
    trap 'rm -rf "$sandbox"' EXIT
    XDG_DATA_HOME="$sandbox" kpackagetool5 --type Plasma/Applet --install "$applet" >/dev/null
    test -f "$sandbox/plasma/plasmoids/com.orvantel.brenvo.widgets/contents/ui/main.qml"
fi
