#!/usr/bin/env bash
# Checks the formatting of every C++ file against .clang-format and runs the .clang-tidy checks
# over every translation unit of the default build's compile database (build it first), after
# checking that file access stays behind FileOperations (check-file-seam.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/check-file-seam.sh
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"
database=build/default/compile_commands.json
[ -f "$database" ] || { echo "lint: $database is missing; run scripts/build.sh default first" >&2; exit 2; }
# Only our own files: the build's generated moc and resource files are Qt's.
run-clang-tidy -quiet -p build/default -j "$(nproc)" "^$PWD/(Platform|BrenvoShare|BrenvoWidgets|BrenvoDefaults|tools|tests|bench)/" \
  >build/default/clang-tidy.log 2>&1 || { grep -E 'error|warning' build/default/clang-tidy.log >&2 || cat build/default/clang-tidy.log >&2; exit 1; }
