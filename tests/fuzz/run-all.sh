#!/usr/bin/env bash
# Runs each fuzz target in BIN_DIR for SECONDS, starting from its committed seeds.
# New inputs go to a scratch folder, so the committed corpus stays as it is.
set -euo pipefail
bin_dir=$1; corpus_root=$2; seconds=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for fuzzer in "$bin_dir"/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  seeds="$corpus_root/${name#fuzz_}"
  mkdir -p "$scratch/$name"
  echo "== $name (${seconds}s)"
  args=("$scratch/$name")
  [ -d "$seeds" ] && args+=("$seeds")
  if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$scratch/$name-" "${args[@]}" \
       >"$scratch/$name.log" 2>&1; then
    echo "FAILED: $name"; tail -50 "$scratch/$name.log"
    for a in "$scratch/$name"-*; do [ -f "$a" ] && { echo "artifact $a:"; od -c "$a" | head -20; }; done
    status=1
  else
    grep -E 'stat::number_of_executed_units' "$scratch/$name.log" || true
  fi
done
exit $status
