// Printing to a printer through the real print dialog: a CUPS scheduler of
// the test process's own has a generic PDF printer whose device is a file,
// so the pages that the printer receives are read back with pdftotext. The
// job sends the chosen pages once, in the chosen order; the print system is
// told the copies and whether to collate them (the job's copies and its
// Collate option), not the order nor the range, and its PDF filter makes
// the copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/text.h"
#include "framework/testing/seams.h"
#include "tests/framework/print_window.h"
#include "tests/support/cups_scheduler.h"
#include "tests/support/pdf_text.h"
#include "tests/support/test_watchdog.h"

namespace {

constexpr char kQueue[] = "vellacor";

// The scheduler of this process, and its queue's output file; problem says
// why there is none. libcups takes the server from CUPS_SERVER at its first
// request and keeps it, so one scheduler serves the whole process, started
// before any test asks for a printer.
CupsScheduler* scheduler = nullptr;
std::string output;
std::string problem;

class PrinterEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    scheduler = new CupsScheduler;
    problem = scheduler->Problem();
    if (!problem.empty()) return;
    ::setenv("CUPS_SERVER", scheduler->Socket().c_str(), 1);
    const std::string model = scheduler->Model("Generic PDF Printer");
    if (model.empty()) {
      problem = "the scheduler lists no Generic PDF Printer driver (Debian package cups-filters)";
      return;
    }
    // A second printer, the default, which the dialog offers first: the
    // test's choice of its queue is what sends the jobs there.
    const std::string decoy = "other";
    output = scheduler->Folder() + "/printed.pdf";
    problem = scheduler->AddQueue(decoy, model, scheduler->Folder() + "/other.pdf");
    if (problem.empty()) problem = scheduler->SetDefaultQueue(decoy);
    if (problem.empty()) problem = scheduler->AddQueue(kQueue, model, output);
  }
  void TearDown() override {
    delete scheduler;
    scheduler = nullptr;
  }
};

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!problem.empty()) {
      // CI sets this, so that a scheduler that cannot start fails the run
      // instead of passing it unseen.
      if (std::getenv("VELLACOR_REQUIRE_PRINT_SERVER") != nullptr)
        FAIL() << "No print server for the test: " << problem;
      GTEST_SKIP() << "No print server for the test: " << problem;
    }
    seams::InitRuntime();
    seams::Reset();
    window_ = std::make_shared<PrintWnd>();
    window_->Constructor();
  }
  void TearDown() override {
    window_.reset();
    seams::Reset();
  }

  // Prints text with the program's loop after choosing the queue and making
  // the choices in the real dialog; the pages that the printer received,
  // once the job has completed.
  std::vector<std::vector<std::string>> PrintThrough(seams::PrintDialogChoices choices,
                                                     const std::string& text) {
    std::filesystem::remove(output);
    const int done = scheduler->CompletedJobs();
    EXPECT_GE(done, 0) << "lpstat could not list the completed jobs";
    choices.printer = kQueue;
    seams::FillNextPrintDialog(choices);
    PrintText(*window_, text);
    const std::string late = scheduler->WaitForCompletedJobs(done + 1, std::chrono::seconds(60));
    EXPECT_EQ(late, "");
    EXPECT_TRUE(std::filesystem::exists(output))
        << "the printer received nothing; the end of the scheduler's log:\n"
        << scheduler->LogTail(30);
    return pdf_text::Pages(output);
  }

  // What the scheduler was told of the last job: its copies and options,
  // as the filters got them.
  static std::string LastJobOptions() {
    std::stringstream log(scheduler->Log());
    std::string line, copies, options;
    while (std::getline(log, line)) {
      if (line.find("] argv[4]=") != std::string::npos) copies = line;
      if (line.find("] argv[5]=") != std::string::npos) options = line;
    }
    return copies + "\n" + options;
  }

  std::shared_ptr<PrintWnd> window_;
};

class PrinterChoicesTest : public PrinterTest, public ::testing::WithParamInterface<PageChoices> {
};

// The text's four pages as the printer receives them with the dialog's
// choices as they come, then the pages received with the case's choices,
// each known by its lines.
TEST_P(PrinterChoicesTest, PrinterReceivesThePagesAndCopiesChosen) {
  const PageChoices& c = GetParam();
  const std::string text = Numbered(200);
  const auto all = PrintThrough({}, text);
  ASSERT_EQ(all.size(), 4u);
  std::vector<std::string> lines;
  for (const auto& page : all) lines.insert(lines.end(), page.begin(), page.end());
  ASSERT_EQ(lines.size(), 200u);
  for (int i = 1; i <= 200; ++i) ASSERT_EQ(lines[i - 1], "Line " + Str(i) + " of the report");

  const auto pages = PrintThrough(DialogChoices(c), text);
  std::vector<int> received;  // each page's number in the text; 0: none of its pages
  for (const auto& page : pages) {
    const auto at = std::find(all.begin(), all.end(), page);
    received.push_back(at == all.end() ? 0 : static_cast<int>(at - all.begin()) + 1);
  }
  EXPECT_EQ(received, c.pages) << "the job as the scheduler got it:\n" << LastJobOptions();
}

INSTANTIATE_TEST_SUITE_P(
    Choices, PrinterChoicesTest,
    ::testing::Values(
        PageChoices{"Reversed", 0, 0, 1, true, true, {4, 3, 2, 1}},
        PageChoices{"TwiceCollated", 0, 0, 2, true, false, {1, 2, 3, 4, 1, 2, 3, 4}},
        PageChoices{"TwiceUncollated", 0, 0, 2, false, false, {1, 1, 2, 2, 3, 3, 4, 4}},
        PageChoices{"Pages2To3", 2, 3, 1, true, false, {2, 3}},
        PageChoices{"TwiceCollatedReversed", 0, 0, 2, true, true, {4, 3, 2, 1, 4, 3, 2, 1}},
        PageChoices{"TwiceUncollatedReversed", 0, 0, 2, false, true, {4, 4, 3, 3, 2, 2, 1, 1}}),
    [](const auto& info) { return info.param.name; });

}  // namespace

// The scheduler is started when the tests run, not when they are only
// listed.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  test_watchdog::WatchEveryTest();
  ::testing::AddGlobalTestEnvironment(new PrinterEnvironment);
  return RUN_ALL_TESTS();
}
