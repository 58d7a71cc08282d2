// The level that the engine finds for the processor it runs on, and the
// copies of the kernels that each level runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/correlation.h"
#include "engine/jacobi.h"
#include "engine/kernel_level.h"
#include "tests/engine/engine_test_util.h"

namespace {
// Where the processor is known, as on the emulated processors of
// tools/test.sh, VELLACOR_EXPECTED_KERNEL_LEVEL names its best level: the
// engine must find that one, not a lower one whose copies would then be the
// only ones tested there.
TEST(MachineKernelLevelTest, IsTheExpectedOne) {
  const char* expected = std::getenv("VELLACOR_EXPECTED_KERNEL_LEVEL");
  if (expected == nullptr) GTEST_SKIP() << "VELLACOR_EXPECTED_KERNEL_LEVEL is not set.";
  EXPECT_STREQ(TraitsOf(MachineKernelLevel()).name, expected);
}

// The machine runs every level below its best, so that each test of those
// levels runs there too.
TEST(MachineKernelLevelTest, RunsEveryLevelUpToItsBest) {
  for (const KernelLevelTraits& level : kKernelLevels)
    EXPECT_EQ(MachineRuns(level.level), level.level <= MachineKernelLevel()) << level.name;
}

// What each kernel's dispatch runs now, as its copy says.
struct DispatchedCopy {
  const char* kernel;
  KernelCopy copy;
};
std::vector<DispatchedCopy> DispatchedCopies() {
  return {{"CorrelationKernel", CorrelationKernelCopy()},
          {"JacobiEigenvalues", JacobiEigenvaluesCopy()}};
}

void ExpectCopiesOf(const KernelLevelTraits& level) {
  for (const DispatchedCopy& d : DispatchedCopies()) {
    EXPECT_STREQ(d.copy.name, level.name) << d.kernel;
    EXPECT_EQ(d.copy.width, level.width) << d.kernel;
  }
}

// Unforced, as in the program, the kernels run the copies of the machine's
// best level.
TEST(MachineKernelLevelTest, KernelsRunTheBestLevelsCopies) {
  ExpectCopiesOf(TraitsOf(MachineKernelLevel()));
}

// Forcing a level runs that level's copy of every kernel. The levels give
// the same bits, so no test of the kernels' results would notice another.
class KernelCopyTest : public AtKernelLevel<> {};

TEST_P(KernelCopyTest, ForcedLevelRunsItsCopies) { ExpectCopiesOf(Level()); }

INSTANTIATE_TEST_SUITE_P(Levels, KernelCopyTest, AllKernelLevels(), KernelLevelName());

}  // namespace
