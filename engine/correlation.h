// Pearson correlations of the columns of a row-major data block, from raw
// sums in one pass. Every sum adds its terms in increasing row order, as
// the reference loops in tests/reference/literal_engine.h do, so the result
// is bit-identical to them; only the cross-products' memory order is
// blocked (many columns at once), and the lower half is the mirror of the
// upper, which is exact because x*y == y*x.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/kernel_level.h"

// Scratch space that the kernel reuses from call to call. Nothing in it is
// read before the call has written it.
struct CorrelationWorkspace {
  std::vector<double> sums, squares, spread, cross_products, block;
};

// The kernel takes the rows in blocks of kCorrelationBlockRows, and each
// block's cross-products in groups of CorrelationGroupColumns(W) columns,
// where W is the vector width of the level it runs at (see kernel_level.h).
inline constexpr int64_t kCorrelationBlockRows = 256;
constexpr int64_t CorrelationGroupColumns(int width) { return width >= 4 ? 4 : 3; }

// r[i * r_stride + k] = correlation of columns i and k of the rows x cols
// block at data (row stride data_stride), for 0 <= i, k < cols; the diagonal
// is exactly 1. Yields after each group of columns of each block and after
// each row of r.
void CorrelationKernel(const double* data, int64_t data_stride, int64_t rows, int64_t cols,
                       double* r, int64_t r_stride, CorrelationWorkspace& work);

// What the copy of CorrelationKernel that runs now was compiled as.
KernelCopy CorrelationKernelCopy();
