#!/usr/bin/env bash
# Keeps every file access of the programs' own code in Platform/Files, behind FileOperations:
# lists the file accesses written anywhere else in BrenvoShare, BrenvoWidgets, BrenvoDefaults and
# Platform and fails on each one that the list below does not allow. Run from lint.sh; takes an
# optional source tree to check (default: this one).
#
# Pure path work (QDir::cleanPath, QFileInfo(path).fileName() and the like) touches no disk and
# passes. A QDir or QFileInfo held in a variable and asked an ambiguous question (dir.exists(name),
# info.size()) cannot be told from other code by a grep and is not caught: ask FileOperations.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# A raw system call is written ::name( in this code; Foo::name( is a member and not matched.
calls='open|openat|openat2|creat|stat|lstat|fstatat|statx|statvfs|access|faccessat|faccessat2|euidaccess'
calls+='|read|write|pread|pwrite|readv|writev|preadv|pwritev|readlink|readlinkat|realpath|opendir|scandir'
calls+='|mkdir|mkdirat|mkfifo|mknod|chmod|fchmodat|chown|lchown|unlink|unlinkat|rmdir|rename|renameat'
calls+='|renameat2|link|linkat|symlink|truncate|fopen'
access="(^|[^A-Za-z0-9_])::($calls)\\("
# Files opened by the C and C++ libraries and by Qt's file classes.
access+='|\bfopen\(|std::(i|o)?fstream|\bQSaveFile\b|\bQTemporaryFile\b|\bQTemporaryDir\b|\bQDirIterator\b'
access+='|\bQFile\b(?!::(encodeName|decodeName)\b)|\.(mkpath|mkdir|rmdir|rmpath|removeRecursively)\('
# Questions to the disk that only QFileInfo and QDir ask, whatever asks them; exists() without a
# path is theirs too (FileOperations::exists takes one).
access+='|\.(isDir|isFile|isSymLink|isSymbolicLink|isShortcut|isAlias|isJunction|isBundle|isExecutable'
access+='|canonicalFilePath|canonicalPath|symLinkTarget|readSymLink|junctionTarget|lastModified|lastRead'
access+='|birthTime|metadataChangeTime|fileTime|ownerId|groupId|entryList|entryInfoList)\(|\.exists\(\)'
# The questions whose names other classes share, asked of a QFileInfo or QDir made on the spot.
access+='|\bQ(FileInfo|Dir)(?<arguments>\((?:[^()]++|(?&arguments))*\))\s*\.(exists|isReadable|isWritable'
access+='|isHidden|size|permissions?|owner|group|count|isEmpty|cd|cdUp|remove|rename)\('
access+='|QFileInfo::exists\('
# Qt's own look-ups of files: the type of a file by its content, programs and data files on the
# search paths, and watches on paths.
access+='|\bmimeTypeFor(File|Url)\((?![^;]*MatchExtension)|QStandardPaths::(findExecutable|locate|locateAll)\('
access+='|\bQFileSystemWatcher\b'

# path <TAB> text on the line (a Perl regular expression) <TAB> why it stays.
allowed=$(
  cat <<'EOF'
Platform/Security/ProcessConfinement.cpp	::open\(.*O_PATH	Landlock rules take an O_PATH descriptor of each allowed path: nothing is read or written, and a failing fake would only drop rules
BrenvoShare/ClipboardProgram/DataControlSelection.cpp	QFile reader;	reads the pipe the compositor writes the clipboard into, not a file
Platform/Notifications/DistributedNotificationCenter.cpp	::lstat\(.*socket	checks the session bus socket before D-Bus connects to it, as part of finding the bus
Platform/Defaults/UserDefaults.cpp	::statvfs\(	where SQLite may open its database files read-only; SQLite's own file access comes later through its VFS
Platform/Defaults/DefaultsValueWatcher.h	QFileSystemWatcher m_watcher;	asks the kernel to report changes to the suite's files and the folder above them; it reads none, and the suite is read through FileOperations
Platform/Defaults/DefaultsValueWatcher.cpp	&QFileSystemWatcher::(fileChanged|directoryChanged)	the same watch's reports
BrenvoShare/PurposeProgram/PurposeProgram.cpp	QStandardPaths::findExecutable\(QStringLiteral\("brenvo-share"\)\)	the search of PATH for the program QProcess starts, as exec would search it: which program to run, not a file to read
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
done < <(grep -rnP --include='*.cpp' --include='*.h' -- "$access" BrenvoShare BrenvoWidgets BrenvoDefaults Platform |
  grep -v '^Platform/Files/' | grep -vP ':\s*(//|#include)' || true)

if [ "$failed" != 0 ]; then
  echo "check-file-seam: file access outside Platform/Files; go through FileOperations, or allow it in $0 with the reason" >&2
  exit 1
fi
