#!/usr/bin/env bash
# Prints the end of each failed test's output from a build folder's last CTest run, so that the
# reason stands at the end of a long log.
set -euo pipefail
build="$1"
failed="$build/Testing/Temporary/LastTestsFailed.log"
log="$build/Testing/Temporary/LastTest.log"
[[ -f "$failed" && -f "$log" ]] || exit 0
while IFS=: read -r _ name; do
  echo "===== $name (last 100 lines of its output) ====="
  awk -v test="Test: $name" '
    !inside { line = $0; sub(/^[0-9]+\/[0-9]+ /, "", line); if (line == test) inside = 1; next }
    inside && /^<end of output>$/ { exit }
    inside { print }
  ' "$log" | tail -n 100
done < "$failed"
