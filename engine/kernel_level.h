// The instruction-set levels that the hot kernels are compiled for, and the
// one they run.
#pragma once

#include <iterator>

// The levels, lowest first, one row each: X(level, name, width, target,
// check). level names the KernelLevel; name is the level's name in test and
// benchmark names; width is the kernels' vector width in doubles; target is
// the compiler target of the level's copy of each kernel (gnu::target) and
// check the feature that the processor must report (__builtin_cpu_supports).
// Each target starts from an arch=, so that a copy holds its own level's
// instructions and no others, whatever the build's flags. Both are string
// literals, as the attribute and the builtin take nothing else; the
// arguments after X are passed on to X after the row's.
#define VELLACOR_KERNEL_LEVELS(X, ...)                                          \
  /* The x86-64 baseline, which every x86-64 processor runs. */                 \
  X(kSse2, "sse2", 2, "arch=x86-64", "x86-64" __VA_OPT__(, ) __VA_ARGS__)       \
  /* AVX without AVX2. */                                                       \
  X(kAvx, "avx", 4, "arch=x86-64,avx", "avx" __VA_OPT__(, ) __VA_ARGS__)        \
  /* x86-64-v3: AVX2 and the rest of its generation. */                         \
  X(kAvx2, "avx2", 4, "arch=x86-64-v3", "x86-64-v3" __VA_OPT__(, ) __VA_ARGS__) \
  /* x86-64-v4: AVX-512. */                                                     \
  X(kAvx512, "avx512", 8, "arch=x86-64-v4", "x86-64-v4" __VA_OPT__(, ) __VA_ARGS__)

#define VELLACOR_KERNEL_LEVEL_ENUMERATOR(level, name, width, target, check) level,
enum class KernelLevel { VELLACOR_KERNEL_LEVELS(VELLACOR_KERNEL_LEVEL_ENUMERATOR) };
#undef VELLACOR_KERNEL_LEVEL_ENUMERATOR

// One row of the table, for the code that reads it at run time (the
// compiler target is read only where the copies are compiled).
struct KernelLevelTraits {
  KernelLevel level;
  const char* name;
  int width;
  const char* check;
};

#define VELLACOR_KERNEL_LEVEL_ROW(level, name, width, target, check) \
  {KernelLevel::level, name, width, check},
// Lowest first; kKernelLevels[i].level is KernelLevel(i).
inline constexpr KernelLevelTraits kKernelLevels[] = {
    VELLACOR_KERNEL_LEVELS(VELLACOR_KERNEL_LEVEL_ROW)};
#undef VELLACOR_KERNEL_LEVEL_ROW

constexpr bool RowsFollowTheEnumeration() {
  for (int i = 0; i < static_cast<int>(std::size(kKernelLevels)); ++i)
    if (kKernelLevels[i].level != static_cast<KernelLevel>(i)) return false;
  return true;
}
static_assert(RowsFollowTheEnumeration());

constexpr const KernelLevelTraits& TraitsOf(KernelLevel level) {
  return kKernelLevels[static_cast<int>(level)];
}

// What a level's copy of a kernel was compiled as: its level's name and its
// vector width in doubles (see VELLACOR_DISPATCH in kernel_targets.h).
struct KernelCopy {
  const char* name;
  int width;
};

// Whether this processor, and the system's saving of its registers, runs
// the level's instructions.
bool MachineRuns(KernelLevel level);

// The best level this machine runs.
KernelLevel MachineKernelLevel();

// The level the dispatched kernels run: MachineKernelLevel() unless
// ForceKernelLevel chose another.
KernelLevel ActiveKernelLevel();

// Makes the dispatched kernels run level, so that the tests and the
// benchmark can run every level the machine runs in one process.
// REQUIRES: MachineRuns(level).
void ForceKernelLevel(KernelLevel level);
