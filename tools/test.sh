#!/usr/bin/env bash
# Builds Vellacor and runs every test: a Release build, its engine tests
# again on emulated processors, then a second build under AddressSanitizer
# and UndefinedBehaviorSanitizer. Installs the Debian packages that a fresh
# machine lacks first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh tests
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
# The printer tests start a print server of their own; here one that cannot
# start fails them, where elsewhere they skip and say why.
export VELLACOR_REQUIRE_PRINT_SERVER=1
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The kernel tests on emulated processors (qemu-user), side by side, each
# running the copies of the level it is for: one with SSE2 only, one with
# AVX but not AVX2, one with AVX2 but not AVX-512. An instruction of a
# higher level in a copy stops the emulated processor with an illegal
# instruction.
emulated_tests() {  # level
  local filter=MachineKernelLevelTest.*:StatsModuleTest.Sort*
  for suite in RunAtEachSizeTest JacobiEquivalenceTest EngineYieldTest; do
    filter+=":*/$suite.*/$1"
  done
  echo "$filter"
}
emulate() {  # cpu model, the best level it runs
  ulimit -c 0
  VELLACOR_EXPECTED_KERNEL_LEVEL=$2 qemu-x86_64 -cpu "$1" build/tests/engine/engine_tests \
    --gtest_filter="$(emulated_tests "$2")" >"build/emulated-$1.log" 2>&1
}
declare -A emulated=()
for model in Westmere:sse2 SandyBridge:avx Haswell:avx2; do
  emulate "${model%%:*}" "${model##*:}" &
  emulated[${model%%:*}]=$!
done
failed=0
for cpu in "${!emulated[@]}"; do
  if wait "${emulated[$cpu]}"; then
    echo "Engine tests on an emulated $cpu: $(grep -c '^\[       OK \]' "build/emulated-$cpu.log") passed"
  else
    cat "build/emulated-$cpu.log"
    echo "Engine tests on an emulated $cpu FAILED"
    failed=1
  fi
done
[ "$failed" -eq 0 ]

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVELLACOR_SANITIZE=ON -DVELLACOR_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
