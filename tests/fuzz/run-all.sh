#!/usr/bin/env bash
# Runs each fuzz target in BIN_DIR for SECONDS, starting from its committed seeds.
# New inputs go to a scratch folder, so the committed corpus stays as it is.
# Targets run side by side (FUZZ_JOBS at a time, half the cores by default).
set -euo pipefail
bin_dir=$1; corpus_root=$2; seconds=$3
jobs=${FUZZ_JOBS:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

run_one() {
  local fuzzer=$1 name seeds
  name=$(basename "$fuzzer")
  seeds="$corpus_root/${name#fuzz_}"
  mkdir -p "$scratch/$name"
  local args=("$scratch/$name")
  [ -d "$seeds" ] && args+=("$seeds")
  if "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$scratch/$name-" "${args[@]}" \
       >"$scratch/$name.log" 2>&1; then
    echo "== $name (${seconds}s): $(grep -E 'stat::number_of_executed_units' "$scratch/$name.log" || echo ok)"
  else
    {
      echo "FAILED: $name"; tail -50 "$scratch/$name.log"
      for a in "$scratch/$name"-*; do [ -f "$a" ] && { echo "artifact $a:"; od -c "$a" | head -20; }; done
    } >"$scratch/$name.failed"
    cat "$scratch/$name.failed"
    return 1
  fi
}
export -f run_one
export corpus_root seconds scratch

targets=()
for fuzzer in "$bin_dir"/fuzz_*; do [ -x "$fuzzer" ] && targets+=("$fuzzer"); done
status=0
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} || status=1
exit $status
