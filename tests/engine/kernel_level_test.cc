// The level that the engine finds for the processor it runs on.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/kernel_level.h"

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
}  // namespace
