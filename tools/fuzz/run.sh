#!/usr/bin/env bash
# Builds the libFuzzer programs with clang-14 (ASan + UBSan) in build/fuzz and
# runs each for a fixed time:
#   tools/fuzz/run.sh [SECONDS] [TARGET...]     (default 300 s, every target)
# Each target starts from tools/fuzz/seeds/<target> and its corpus of earlier
# runs (build/fuzz/corpus/<target>); it goes on after a crash, and every
# crashing, hanging or memory-hungry input lands in build/fuzz/crashes/<target>.
# A kept case goes into tests/fuzz/cases/<target>/, where the regression test
# of ./test replays it. Prints, per target, the executions and the crashes;
# FUZZ_PARALLEL=1 runs the targets side by side.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-300}"
shift || true
source_targets=$(sed -n 's/^set(VERSOLARK_FUZZ_TARGETS \(.*\))$/\1/p' tools/fuzz/targets.cmake)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || read -r -a targets <<<"$source_targets"
jobs="${FUZZ_BUILD_JOBS:-6}"
# The settings and database targets write files for every input: on a RAM
# disk their syncs cost nothing.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ]; then export TMPDIR=/dev/shm; fi

cmake -S . -B build/fuzz -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVERSOLARK_FUZZ=ON -DVERSOLARK_SANITIZE=ON -DVERSOLARK_BENCHMARKS=OFF >/dev/null
cmake --build build/fuzz -j"$jobs" --target $(printf 'fuzz_%s ' "${targets[@]}")

run_target() {
  local target=$1 corpus=build/fuzz/corpus/$1 crashes=build/fuzz/crashes/$1 log=build/fuzz/$1.log
  mkdir -p "$corpus" "$crashes"
  echo "fuzzing $target for $seconds s (log: $log)"
  # -fork=1 keeps fuzzing after a crash; -timeout and -rss_limit_mb make hangs
  # and runaway memory count as crashes too.
  (cd build/fuzz && ./tools/fuzz/fuzz_"$target" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
     -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
     -artifact_prefix="crashes/$target/" "corpus/$target" "../../tools/fuzz/seeds/$target") >"$log" 2>&1 || true
}

# FUZZ_PARALLEL=1 runs the targets side by side (one core each).
for target in "${targets[@]}"; do
  if [ "${FUZZ_PARALLEL:-0}" = 1 ]; then run_target "$target" & else run_target "$target"; fi
done
wait
for target in "${targets[@]}"; do
  execs=$(grep -o '^#[0-9]*' "build/fuzz/$target.log" | tail -1 | tr -d '#')
  found=$(find "build/fuzz/crashes/$target" -type f | wc -l)
  printf '%-26s %12s executions %4s crash inputs\n' "$target" "${execs:-0}" "$found"
done
