"""Checks the file-manager actions against their documented formats: each offers "Add to Brenvo"
for PDF, plain text and RTF files, runs brenvo-share with the selected files and names the icon."""
import configparser
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

TYPES = {"application/pdf", "text/plain", "text/rtf"}


def read(path):
    parser = configparser.ConfigParser(interpolation=None, strict=True)
    parser.optionxform = str
    parser.read(path, encoding="utf-8")
    return parser


def check(condition, what):
    if not condition:
        sys.exit(f"{what}")


def types(value):
    return {t for t in value.split(";") if t}


share = Path(sys.argv[1])

kio = read(share / "kio/servicemenus/brenvo-share.desktop")
entry = kio["Desktop Entry"]
check(entry.get("Type") == "Service", "KIO service menu: Type=Service")
check(TYPES <= types(entry.get("MimeType", "")), "KIO service menu: MIME types")
for action in types(entry.get("Actions", "")):
    group = kio[f"Desktop Action {action}"]
    check(group.get("Name") == "Add to Brenvo" and group.get("Icon") == "brenvo", "KIO action name, icon")
    check(group.get("Exec") == "brenvo-share %F", "KIO action Exec")

nemo = read(share / "nemo/actions/brenvo-share.nemo_action")["Nemo Action"]
check(nemo.get("Name") == "Add to Brenvo" and nemo.get("Icon-Name") == "brenvo", "Nemo name, icon")
check(nemo.get("Exec") == "brenvo-share %F" and nemo.get("Selection") == "notnone", "Nemo Exec, Selection")
check(TYPES <= types(nemo.get("Mimetypes", "")), "Nemo MIME types")

fma = read(share / "file-manager/actions/brenvo-share.desktop")
entry = fma["Desktop Entry"]
check(entry.get("Type") == "Action" and entry.get("Icon") == "brenvo", "file-manager action Type, icon")
check(entry.get("Name") == "Add to Brenvo", "file-manager action name")
# PCManFM (libfm) labels the menu item with the Tooltip when there is one.
check(entry.get("Tooltip", "Add to Brenvo") == "Add to Brenvo", "file-manager action Tooltip would replace its name")
for profile in types(entry.get("Profiles", "")):
    group = fma[f"X-Action-Profile {profile}"]
    check(group.get("Exec") == "brenvo-share %F", "file-manager action Exec")
    check(TYPES <= types(group.get("MimeTypes", "")), "file-manager action MIME types")

action = ElementTree.parse(share / "brenvo/file-managers/thunar-uca.xml").getroot().find("action")
check(action is not None and action.findtext("command") == "brenvo-share %F", "Thunar command")
check(action.findtext("icon") == "brenvo" and action.findtext("name") == "Add to Brenvo", "Thunar name, icon")
check(action.find("text-files") is not None and action.find("other-files") is not None, "Thunar file kinds")

script = share / "brenvo/file-managers/Add to Brenvo"
check(script.stat().st_mode & 0o111 and "brenvo-share" in script.read_text(), "GNOME Files script")
