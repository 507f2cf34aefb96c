#!/usr/bin/env bash
# Whole-process comparison: runs commands alternately and reports the median wall time of each
# and its ratio to the reference, the last command given.
#
# Usage: bench/compare.sh [--rss] [--warmup N] [--prepare CMD] RUNS NAME COMMAND NAME COMMAND [NAME COMMAND]...
#
#   RUNS          timed runs of every command; run i of every command comes before run i+1 of any
#   NAME COMMAND  a label and a bash command line (its standard output is discarded)
#   --rss         also report the median peak resident set size (GNU time's %M)
#   --warmup N    untimed runs of every command first (default 1)
#   --prepare CMD a command run, untimed, before every run of every command (e.g. removing a copy)
#
# A command that fails is reported as failed. The script itself fails only for wrong usage, so
# benchmarks stay information and never fail a build.
set -uo pipefail

usage() {
  sed -n '5,11s/^# \{0,1\}//p' "$0" >&2
  exit 2
}

rss=0
warmup=1
prepare=
while [ $# -gt 0 ]; do
  case $1 in
    --rss) rss=1; shift ;;
    --warmup) [ $# -ge 2 ] || usage; warmup=$2; shift 2 ;;
    --prepare) [ $# -ge 2 ] || usage; prepare=$2; shift 2 ;;
    -h|--help) usage ;;
    --) shift; break ;;
    -*) echo "compare.sh: unknown option $1" >&2; usage ;;
    *) break ;;
  esac
done
[ $# -ge 5 ] && [ $(( ($# - 1) % 2 )) -eq 0 ] || usage
runs=$1
shift
[[ $runs =~ ^[1-9][0-9]*$ && $warmup =~ ^[0-9]+$ ]] || usage
if [ $rss -eq 1 ] && [ ! -x /usr/bin/time ]; then
  echo "compare.sh: /usr/bin/time is missing (Debian package time); peak RSS is not reported" >&2
  rss=0
fi

names=()
commands=()
while [ $# -gt 0 ]; do
  names+=("$1")
  commands+=("$2")
  shift 2
done
count=${#commands[@]}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs command i once; appends its wall time in microseconds (and peak RSS in KB) to its files.
run_once() {
  local i=$1 timed=$2 start end status
  [ -z "$prepare" ] || bash -c "$prepare" >/dev/null 2>&1
  start=$EPOCHREALTIME
  if [ $rss -eq 1 ]; then
    /usr/bin/time -f %M -o "$work/rss.last" bash -c "${commands[$i]}" >/dev/null 2>"$work/stderr.$i"
  else
    bash -c "${commands[$i]}" >/dev/null 2>"$work/stderr.$i"
  fi
  status=$?
  end=$EPOCHREALTIME
  if [ $status -ne 0 ]; then
    echo "$status" >>"$work/failures.$i"
    return
  fi
  if [ "$timed" = 1 ]; then
    echo $(( 10#${end//[.,]/} - 10#${start//[.,]/} )) >>"$work/times.$i"
    [ $rss -eq 0 ] || tail -n 1 "$work/rss.last" >>"$work/rss.$i"
  fi
}

median() {
  sort -n "$1" | awk '{ v[NR] = $1 } END { if (NR == 0) exit; if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

for ((run = 0; run < warmup; run++)); do
  for ((i = 0; i < count; i++)); do run_once "$i" 0; done
done
for ((run = 0; run < runs; run++)); do
  for ((i = 0; i < count; i++)); do run_once "$i" 1; done
done

reference=$((count - 1))
reference_median=
[ -s "$work/times.$reference" ] && reference_median=$(median "$work/times.$reference")

echo "compare: $runs alternating runs of each command after $warmup warm-up run(s); ratio to \"${names[$reference]}\""
header=$(printf '%-32s %12s %12s %12s %8s' command median min max ratio)
[ $rss -eq 0 ] || header+=$(printf ' %12s' 'peak RSS')
echo "$header"
for ((i = 0; i < count; i++)); do
  if [ ! -s "$work/times.$i" ]; then
    failures=$(wc -l <"$work/failures.$i" 2>/dev/null || echo 0)
    printf '%-32s failed in %s of %s runs; last error output:\n' "${names[$i]}" "$failures" "$((runs + warmup))"
    sed 's/^/    /' "$work/stderr.$i" | tail -n 5
    continue
  fi
  m=$(median "$work/times.$i")
  min=$(sort -n "$work/times.$i" | head -n 1)
  max=$(sort -n "$work/times.$i" | tail -n 1)
  ratio=-
  [ -z "$reference_median" ] || ratio=$(awk -v a="$m" -v b="$reference_median" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
  line=$(awk -v m="$m" -v lo="$min" -v hi="$max" -v name="${names[$i]}" -v ratio="$ratio" \
    'BEGIN { printf "%-32s %9.2f ms %9.2f ms %9.2f ms %8s", name, m / 1000, lo / 1000, hi / 1000, ratio }')
  if [ $rss -eq 1 ]; then
    line+=$(awk -v k="$(median "$work/rss.$i")" 'BEGIN { printf " %9.1f MB", k / 1024 }')
  fi
  echo "$line"
  if [ -s "$work/failures.$i" ]; then
    echo "    (failed in $(wc -l <"$work/failures.$i") further run(s); those are not counted)"
  fi
done
exit 0
