// A watchdog for the tests that drive widgets. A test that waits on a modal
// dialog nobody answers would hang its process (and CI) for good; with the
// watchdog it ends the process after a bound, saying which test it was and
// which modal windows were up.
#pragma once

namespace test_watchdog {

// The bound, generous: the slowest test of the sanitizer build takes a few
// seconds. VELLACOR_TEST_WATCHDOG_SECONDS sets another (0: none, for a
// debugger's pauses).
inline constexpr int kDefaultSeconds = 60;

// From now on, every test of the process runs under the watchdog. Call it
// once, after testing::InitGoogleTest.
void WatchEveryTest();

}  // namespace test_watchdog
