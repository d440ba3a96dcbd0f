#!/usr/bin/env bash
# Builds the fuzz preset and runs every fuzz target for the given seconds (300 by default), at
# most FUZZ_JOBS targets at once (3 by default; each takes one core). Each target starts from its
# saved corpus (tests/fuzz/corpus/<target>) and writes new corpus entries, crash inputs and its
# log to build/fuzz/campaign/<target>/; the summary gives executions, coverage and findings.
# Keep new inputs with: build/fuzz/tests/fuzz/fuzz_<target> -merge=1 tests/fuzz/corpus/<target>
# build/fuzz/campaign/<target>/corpus; a minimised crash input goes to tests/fuzz/crashes/<target>.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
jobs=${FUZZ_JOBS:-3}
scripts/setup.sh --fuzz
export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-$(command -v ccache || true)}
export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$(command -v llvm-symbolizer || true)}

targets=()
for corpus in tests/fuzz/corpus/*/; do
  targets+=("$(basename "$corpus")")
done
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

campaign=build/fuzz/campaign
run_target() {
  local target=$1 out=$campaign/$1
  rm -rf "$out/crashes" && mkdir -p "$out/corpus" "$out/crashes"
  # Exits non-zero on a finding; the summary reports it.
  "build/fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -dict=tests/fuzz/json.dict -print_final_stats=1 -artifact_prefix="$out/crashes/" \
    "$out/corpus" "tests/fuzz/corpus/$target" >"$out/log" 2>&1 || true
}
export -f run_target
export campaign seconds
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target {}'

printf '%-14s %12s %8s %8s %9s\n' target executions coverage features findings
for target in "${targets[@]}"; do
  log=$campaign/$target/log
  executions=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo -)
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || echo -)
  features=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || echo -)
  findings=$(find "$campaign/$target/crashes" -type f | wc -l)
  printf '%-14s %12s %8s %8s %9s\n' "$target" "$executions" "$coverage" "$features" "$findings"
done
echo "logs, new corpus entries and crash inputs: $campaign/<target>/"
