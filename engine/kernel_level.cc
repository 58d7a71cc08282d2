/*
 * Chooses the instruction-set level that the dispatched kernels run: the highest level in
 * kKernelLevels that the processor reports, found once and cached, unless ForceKernelLevel
 * replaces it with another level the machine runs.
 */
#include "engine/kernel_level.h"

#include <cstdlib>

namespace {
// The level the dispatched kernels run; MachineRuns(Active()) holds.
KernelLevel& Active() {
  static KernelLevel level = MachineKernelLevel();
  return level;
}
}  // namespace

bool MachineRuns(KernelLevel level) {
  __builtin_cpu_init();
  switch (level) {
#define VELLACOR_KERNEL_LEVEL_CHECK(level, name, width, target, check) \
  case KernelLevel::level:                                             \
    return __builtin_cpu_supports(check);
    VELLACOR_KERNEL_LEVELS(VELLACOR_KERNEL_LEVEL_CHECK)
#undef VELLACOR_KERNEL_LEVEL_CHECK
  }
  return false;
}

KernelLevel MachineKernelLevel() {
  static const KernelLevel best = [] {
    // Walks from the highest level down to index 1; the baseline at index 0 is returned unchecked.
    for (int i = static_cast<int>(std::size(kKernelLevels)) - 1; i > 0; --i)
      if (MachineRuns(kKernelLevels[i].level)) return kKernelLevels[i].level;
    return kKernelLevels[0].level;
  }();
  return best;
}

KernelLevel ActiveKernelLevel() { return Active(); }

void ForceKernelLevel(KernelLevel level) {
  // Aborts rather than let kernels run instructions this processor lacks.
  if (!MachineRuns(level)) std::abort();
  Active() = level;
}
