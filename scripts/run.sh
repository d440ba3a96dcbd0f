#!/usr/bin/env bash
# Builds the game and runs it; arguments go to the program (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target crateloft
exec build/default/app/crateloft "$@"
