// The main of the test executables that drive widgets: each test under the
// watchdog. The application object is left to the tests, some of which
// start the program's own.
#include <gtest/gtest.h>

#include "tests/support/test_watchdog.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  test_watchdog::WatchEveryTest();
  return RUN_ALL_TESTS();
}
