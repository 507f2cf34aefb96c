#!/usr/bin/env bash
# Keeps every file access of the programs' own code in Platform/Files, behind FileOperations:
# lists the file accesses written anywhere else in BrenvoShare, BrenvoWidgets and Platform (QFile
# objects, open/openat/stat system calls and QFileInfo::exists, stdio and stream files, QDir's
# folder making and removal) and fails on each one that the list below does not allow. Run from
# lint.sh; takes an optional source tree to check (default: this one).
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# A raw system call is written ::name( in this code; Foo::name( is a member and not matched.
access='(^|[^A-Za-z0-9_])::(open|openat|openat2|creat|stat|lstat|fstatat|statx|statvfs|mkdir|mkdirat|unlink|unlinkat|rmdir|rename|renameat|renameat2|link|linkat|symlink|truncate|fopen)\('
access+='|\bfopen\(|std::(i|o)?fstream|\bQSaveFile\b|\bQTemporaryFile\b|\bQTemporaryDir\b'
access+='|\bQFile\b(?!::(encodeName|decodeName)\b)|\.(mkpath|mkdir|rmdir|rmpath|removeRecursively)\(|QFileInfo::exists\('

# path <TAB> text on the line (a Perl regular expression) <TAB> why it stays.
allowed=$(
  cat <<'EOF'
Platform/Security/ProcessConfinement.cpp	::open\(.*O_PATH	Landlock rules take an O_PATH descriptor of each allowed path: nothing is read or written, and a failing fake would only drop rules
BrenvoShare/ClipboardProgram/DataControlSelection.cpp	QFile reader;	reads the pipe the compositor writes the clipboard into, not a file
Platform/Notifications/DistributedNotificationCenter.cpp	::lstat\(.*socket	checks the session bus socket before D-Bus connects to it, as part of finding the bus
Platform/Defaults/UserDefaults.cpp	::statvfs\(	where SQLite may open its database files read-only; SQLite's own file access comes later through its VFS
EOF
)

failed=0
while IFS= read -r hit; do
  file=${hit%%:*}
  text=${hit#*:*:}
  ok=0
  while IFS=$'\t' read -r allowedFile allowedText _; do
    if [ "$file" = "$allowedFile" ] && printf '%s\n' "$text" | grep -qP -- "$allowedText"; then
      ok=1
      break
    fi
  done <<<"$allowed"
  if [ "$ok" = 0 ]; then
    echo "$hit" >&2
    failed=1
  fi
done < <(grep -rnP --include='*.cpp' --include='*.h' -- "$access" BrenvoShare BrenvoWidgets Platform |
  grep -v '^Platform/Files/' | grep -vP ':\s*(//|#include)' || true)

if [ "$failed" != 0 ]; then
  echo "check-file-seam: file access outside Platform/Files; go through FileOperations, or allow it in $0 with the reason" >&2
  exit 1
fi
