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
# Both builds take a warning in the project's code as an error, so that a
# new one fails here (the headers of Qt, gtest and the benchmark library are
# system headers, which do not warn).
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The kernel tests on emulated processors (qemu-user), side by side, each
# running the copies of the level it is for: one with SSE2 only, one with
# AVX but not AVX2, one with AVX2 but not AVX-512. An instruction of a
# higher level in a copy stops the emulated processor with an illegal
# instruction. Each runs every test instantiated for its level (named
# .../<level>, or .../<level>_<shard>), so that a new suite of level tests
# runs there too, and these that are the same at every level:
# - MachineKernelLevelTest: the level the engine finds on that processor and
#   the copies it runs there unforced;
# - StatsModuleTest.Sort*: the sort, compiled in the solver's file at the
#   build's baseline.
# Left out: WholeRunTest, the random counts over the whole range. It takes
# the kernels through no line or branch that RunAtEachSizeTest (every count
# of variables to 48, and the largest counts) does not, its bits are
# compared at every level the machine runs in the ctest run above, and
# emulated it takes 3 minutes on Westmere and 6 on SandyBridge and Haswell,
# longer than all the rest of this script.
emulated_tests() {  # level
  echo "*/$1:*/$1_*:MachineKernelLevelTest.*:StatsModuleTest.Sort*-*/WholeRunTest.*"
}
emulate() {  # cpu model, the best level it runs
  ulimit -c 0
  local log=build/emulated-$1.log start=$SECONDS
  VELLACOR_EXPECTED_KERNEL_LEVEL=$2 qemu-x86_64 -cpu "$1" build/tests/engine/engine_tests \
    --gtest_filter="$(emulated_tests "$2")" >"$log" 2>&1 || return
  if ! grep -q "^\[       OK \] .*/$2\( \|_\)" "$log"; then
    echo "No $2 test ran: the filter matches none of the tests' names."
    return 1
  fi
  echo "Engine tests on an emulated $1: $(grep -c '^\[       OK \]' "$log") passed in" \
    "$((SECONDS - start)) s"
}
declare -A emulated=()
for model in Westmere:sse2 SandyBridge:avx Haswell:avx2; do
  emulate "${model%%:*}" "${model##*:}" &
  emulated[${model%%:*}]=$!
done
failed=0
for cpu in "${!emulated[@]}"; do
  if ! wait "${emulated[$cpu]}"; then
    cat "build/emulated-$cpu.log"
    echo "Engine tests on an emulated $cpu FAILED"
    failed=1
  fi
done
[ "$failed" -eq 0 ]

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVELLACOR_SANITIZE=ON -DVELLACOR_BENCH=OFF \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
