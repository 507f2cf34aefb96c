#!/usr/bin/env bash
# Instructions each command executes in user space, counted by valgrind's callgrind, and their
# ratio to the reference, the last command given. Unlike wall time the count does not move with
# the machine's load, so on a busy machine it still shows whether a change made a program do
# less. It is not the time: the kernel's share (mapping libraries, faulting pages in) is left
# out, and that share is most of a short command's time, so the ratio of two short commands'
# counts runs well above the ratio of their times.
#
# Usage: bench/instructions.sh NAME COMMAND NAME COMMAND [NAME COMMAND]...
#
#   NAME COMMAND  a label and a bash command line run once under valgrind (output discarded)
#
# The script fails only for wrong usage; a command that fails or a missing valgrind is reported.
set -uo pipefail

[ $# -ge 4 ] && [ $(( $# % 2 )) -eq 0 ] || { sed -n '9,11s/^# \{0,1\}//p' "$0" >&2; exit 2; }
if ! command -v valgrind >/dev/null; then
  echo "instructions.sh: valgrind is missing (Debian package valgrind); no counts" >&2
  exit 0
fi

names=()
counts=()
while [ $# -gt 0 ]; do
  names+=("$1")
  # bash runs a lone command in its own place, and callgrind follows it there; its summary goes
  # to standard error and the command's own output is dropped.
  count=$(valgrind --tool=callgrind --trace-children=yes --callgrind-out-file=/dev/null bash -c "$2" 2>&1 >/dev/null |
    sed -n 's/^==[0-9]*== Collected : \([0-9]*\)$/\1/p')
  counts+=("${count:-}")
  shift 2
done

reference=${counts[${#counts[@]} - 1]}
echo "instructions: user-space instructions of one run of each command; ratio to \"${names[${#names[@]} - 1]}\""
for ((i = 0; i < ${#names[@]}; i++)); do
  if [ -z "${counts[$i]}" ]; then
    printf '%-32s failed under valgrind\n' "${names[$i]}"
    continue
  fi
  awk -v name="${names[$i]}" -v n="${counts[$i]}" -v r="$reference" \
    'BEGIN { printf "%-32s %14.1f M %8s\n", name, n / 1e6, (r > 0 ? sprintf("%.3f", n / r) : "-") }'
done
exit 0
