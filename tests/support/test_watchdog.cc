#include "tests/support/test_watchdog.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/testing/seams.h"

namespace test_watchdog {

namespace {

// What the watchdog says when it fires, made before each test, as the
// signal handler may not format text.
char message[1024];
size_t message_length = 0;
int seconds = kDefaultSeconds;
timer_t timer;

// Runs in the signal handler: async-signal-safe calls only.
void Fire(int) {
  if (::write(STDERR_FILENO, message, message_length) >= 0) seams::WriteModalWindows(STDERR_FILENO);
  ::_exit(EXIT_FAILURE);
}

void Arm(int after) {
  itimerspec spec{};
  spec.it_value.tv_sec = after;
  timer_settime(timer, 0, &spec, nullptr);
}

class Watchdog : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo& test) override {
    const std::string text = std::string("\n") + test.test_suite_name() + "." + test.name() +
                             " did not end within " + std::to_string(seconds) +
                             " s; the watchdog ends it.\n";
    message_length = std::min(text.size(), sizeof message);
    std::memcpy(message, text.data(), message_length);
    Arm(seconds);
  }
  void OnTestEnd(const testing::TestInfo&) override { Arm(0); }
};

}  // namespace

void WatchEveryTest() {
  if (const char* bound = std::getenv("VELLACOR_TEST_WATCHDOG_SECONDS")) seconds = std::atoi(bound);
  if (seconds <= 0) return;
  seams::RecordModalWindows();
  // A signal of its own: the tests' alarm() and SIGALRM stay theirs.
  struct sigaction action {};
  action.sa_handler = &Fire;
  sigaction(SIGRTMIN, &action, nullptr);
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = SIGRTMIN;
  if (timer_create(CLOCK_MONOTONIC, &event, &timer) != 0) {
    std::perror("watchdog timer");
    std::exit(EXIT_FAILURE);
  }
  testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
}

}  // namespace test_watchdog
