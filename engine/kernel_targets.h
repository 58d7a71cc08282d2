// The hot kernels are compiled once for each instruction-set level of the
// table in kernel_level.h, at that level's vector width: vectors of 8
// doubles for AVX-512, 4 for AVX2 and AVX, 2 for the SSE2 baseline. Each
// kernel is a template over the vector width and uses no vector wider than
// its level's registers; a dispatching entry point runs the active level.
// None uses fused multiply-add (the build forbids contraction), and lanes
// only place the same operations side by side, so every level gives the
// same bits.
#pragma once

#include <cstdlib>
#include <cstring>

#include "engine/kernel_level.h"

// Vectors of W doubles; W = 1 is a plain double, so one formula serves
// scalars and vectors alike.
template <int W>
struct Lanes {
  typedef double type __attribute__((vector_size(8 * W)));
};
template <>
struct Lanes<1> {
  using type = double;
};
template <int W>
using Vec = typename Lanes<W>::type;

// Loads and stores at any double's address.
template <int W>
[[gnu::always_inline]] inline Vec<W> Load(const double* p) {
  Vec<W> v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <int W>
[[gnu::always_inline]] inline void Store(double* p, const Vec<W>& v) {
  std::memcpy(p, &v, sizeof v);
}

// VELLACOR_DISPATCH(Name, Kernel, (params), (args)) defines the entry point
// Name(params) that calls Kernel<W>(args) in the active level's copy, which
// is compiled for that level's target at its width W. Beside each copy, for
// the same target and through the same dispatch, NameCopy() says which level
// and width the copy that Name runs now was compiled for: the levels give
// the same bits, so the kernels' results cannot show the tests which copy
// ran. Kernel and everything it calls must be always_inline: a helper that
// the compiler leaves out of line is compiled once, for the build's
// baseline, so every level's copy would call the baseline's code (and pass
// it vectors in another calling convention). The test
// KernelCopiesHoldTheirHelpers finds such a helper.
#define VELLACOR_KERNEL_COPY(level, name, width, target_string, check, Name, Kernel, Params, Args) \
  [[gnu::target(target_string)]] void Name##_##level Params { Kernel<width> Args; }                \
  [[gnu::target(target_string)]] KernelCopy Name##Copy_##level() { return {name, width}; }
#define VELLACOR_KERNEL_CASE(level, name, width, target, check, Name, Args) \
  case KernelLevel::level:                                                  \
    return Name##_##level Args;
#define VELLACOR_DISPATCH(Name, Kernel, Params, Args)                      \
  namespace {                                                              \
  VELLACOR_KERNEL_LEVELS(VELLACOR_KERNEL_COPY, Name, Kernel, Params, Args) \
  }                                                                        \
  void Name Params {                                                       \
    switch (ActiveKernelLevel()) {                                         \
      VELLACOR_KERNEL_LEVELS(VELLACOR_KERNEL_CASE, Name, Args)             \
    }                                                                      \
  }                                                                        \
  KernelCopy Name##Copy() {                                                \
    switch (ActiveKernelLevel()) {                                         \
      VELLACOR_KERNEL_LEVELS(VELLACOR_KERNEL_CASE, Name##Copy, ())         \
    }                                                                      \
    std::abort();                                                          \
  }
