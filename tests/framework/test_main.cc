// The framework's tests run against one Qt application object on the
// offscreen platform, each under the watchdog.
#include <gtest/gtest.h>

#include "framework/testing/seams.h"
#include "tests/support/test_watchdog.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  test_watchdog::WatchEveryTest();
  seams::InitRuntime();
  return RUN_ALL_TESTS();
}
