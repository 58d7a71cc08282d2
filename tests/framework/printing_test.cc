// Printing a real text area (offscreen) to a PDF, through the print-dialog
// seam and through the real print dialog, read back with pdftotext: whole
// lines per block, blocks of 540 by 720 points at the page's printable
// origin, no page after the last block; every line once on any paper;
// right-to-left lines where the area shows them; the dialog's page range
// and copies, and a range with no page of the text; a PDF file whole or
// untouched; links kept; targets that are no file refused, and long paths
// shown within the box.
#include "framework/gui/printing.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <grp.h>
#include <limits.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWidget>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/exceptions.h"
#include "framework/core/text.h"
#include "framework/core/yield.h"
#include "framework/gui/runtime.h"
#include "framework/gui/text_area.h"
#include "framework/gui/window.h"
#include "framework/testing/seams.h"
#include "tests/framework/print_window.h"
#include "tests/support/pdf_text.h"
#include "tests/support/system_io.h"

namespace {

class PrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seams::InitRuntime();
    seams::Reset();
    pdf_ = (std::filesystem::temp_directory_path() /
            ("printing_test_" + std::to_string(::getpid()) + ".pdf"))
               .string();
    seams::AnswerPrintDialogWithPdf(pdf_);
    window_ = std::make_shared<PrintWnd>();
    window_->Constructor();
  }
  void TearDown() override {
    seams::ClearPrintDialogAnswer();
    std::filesystem::remove(pdf_);
    window_.reset();
    seams::Reset();
  }
  // The print loop of the program's Print button; returns the blocks drawn.
  int Print(const std::string& text) { return PrintText(*window_, text); }

  std::string pdf_;
  std::shared_ptr<PrintWnd> window_;
};

TEST_F(PrintingTest, LongTextIsPrintedInWholeLinesOneBlockPerPage) {
  const int kLines = 130;
  const int blocks = Print(Numbered(kLines));
  EXPECT_EQ(blocks, 3);
  auto pages = pdf_text::Pages(pdf_);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pdf_text::PageCount(pdf_), 3);  // and no blank one
  // Every line exactly once, in order, each whole on one page.
  int next = 1;
  for (const auto& page : pages) {
    for (const std::string& line : page) {
      EXPECT_EQ(line, "Line " + Str(next) + " of the report");
      ++next;
    }
  }
  EXPECT_EQ(next, kLines + 1);
  // Courier 11 gives the first page as many lines as fit into 720 points.
  EXPECT_GT(pages[0].size(), 50u);
  EXPECT_EQ(pages[0].size(), pages[1].size());
}

TEST_F(PrintingTest, BlockSitsAt36PointMarginsAndStaysWithin540By720) {
  Print(Numbered(60) + "\r" + std::string(100, 'W'));
  auto boxes = pdf_text::Words(pdf_);
  ASSERT_FALSE(boxes.empty());
  double left = 1e9, top = 1e9, right = 0, bottom = 0;
  for (const pdf_text::Word& b : boxes) {
    left = std::min(left, b.x_min);
    top = std::min(top, b.y_min);
    right = std::max(right, b.x_max);
    bottom = std::max(bottom, b.y_max);
  }
  EXPECT_NEAR(left, 36, 2);
  EXPECT_NEAR(top, 36, 4);
  EXPECT_LE(right, 36 + 540 + 0.5);
  EXPECT_LE(bottom, 36 + 720 + 0.5);
}

TEST_F(PrintingTest, LineWiderThanTheBlockWrapsWithinIt) {
  // 100 characters of Courier 11 (6.6 points each) need two lines of 540.
  const std::string wide(100, 'x');
  EXPECT_EQ(Print(wide), 1);
  auto pages = pdf_text::Pages(pdf_);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].size(), 2u);
  EXPECT_EQ(pages[0][0] + pages[0][1], wide);
}

TEST_F(PrintingTest, ShortTextIsOneBlockWithoutNextPage) {
  EXPECT_EQ(Print("\r"), 1);
  EXPECT_EQ(Print("Vellacor – one line"), 1);
  EXPECT_EQ(pdf_text::PageCount(pdf_), 1);
  auto pages = pdf_text::Pages(pdf_);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], std::vector<std::string>{"Vellacor – one line"});
}

TEST_F(PrintingTest, CancelGivesNoSurface) {
  seams::AnswerPrintDialogWithCancel();
  EXPECT_EQ(OpenPrinterDialog(nullptr, nullptr), nullptr);
  EXPECT_EQ(seams::PrintDialogsOpened(), 1);
  EXPECT_FALSE(std::filesystem::exists(pdf_));
}

TEST_F(PrintingTest, PrinterForAnEmptySurfaceRaises) {
  EXPECT_THROW(window_->DataFld()->styledTextPrinter(nullptr, 540), NilObjectException);
}

// A line that starts with a right-to-left mark (a date in an Arabic
// locale) stands at the left in the text area like every other line, and
// so it does on paper.
TEST_F(PrintingTest, RightToLeftLineIsPrintedWhereTheAreaShowsIt) {
  ASSERT_EQ(seams::LookOf(window_->DataFld()).alignment, "left");
  Print(
      "Vellacor\r\u200F12\u200F/05\u200F/2024   10:00:00\rNumber of variables:   20\r"
      "\u200F\u0661\u0662/\u0660\u0665/\u0662\u0660\u0662\u0664");
  const auto pages = pdf_text::PagesWithWords(pdf_);
  ASSERT_EQ(pages.size(), 1u);
  // The leftmost word of each of the four lines.
  std::map<int, double> left;
  for (const pdf_text::Word& w : pages[0].words) {
    const int line = static_cast<int>(w.y_min / 5);
    left[line] = left.count(line) ? std::min(left[line], w.x_min) : w.x_min;
  }
  ASSERT_EQ(left.size(), 4u);
  for (const auto& [line, x] : left) EXPECT_NEAR(x, 36, 2) << "line at " << line * 5;
}

// Tab-separated columns line up on paper as they do in the area: the tab
// stops are as far apart on paper, in points, as on screen.
TEST_F(PrintingTest, TabSeparatedColumnsKeepTheAreasTabStops) {
  const double stop =
      static_cast<QPlainTextEdit*>(seams::WidgetOf(window_->DataFld()))->tabStopDistance();
  ASSERT_GT(stop, 66);  // "Longername" in Courier 11 fits before the first stop
  Print("Name\tValue\tSD\rA\t1.0000\t.0100\rLongername\t2.5000\t.0200");
  const std::map<std::string, int> column = {
      {"Name", 0},   {"A", 0},      {"Longername", 0}, {"Value", 1}, {"1.0000", 1},
      {"2.5000", 1}, {"SD", 2},     {".0100", 2},      {".0200", 2}};
  const std::vector<pdf_text::Word> words = pdf_text::Words(pdf_);
  ASSERT_EQ(words.size(), column.size());
  for (const pdf_text::Word& w : words) {
    ASSERT_EQ(column.count(w.text), 1u) << w.text;
    EXPECT_NEAR(w.x_min, 36 + column.at(w.text) * stop, 0.5) << w.text;
  }
}

// A refusal's box shows a long path with its middle left out, so that the
// box stays within the screen and the reason at its end stays in view.
TEST_F(PrintingTest, LongPathInARefusalKeepsTheReasonInView) {
  std::string path = "/tmp/vellacor_no_such_folder";
  while (path.size() < 4283 - 8) path += "/" + std::string(200, 'd');
  path.resize(4283 - 8);
  path += "/out.pdf";
  seams::Beeps beeps;
  seams::AnswerPrintDialogWithPdf(path);
  std::string shown;
  QRect box, label, screen;
  seams::DismissNextDialog([&] {
    QWidget* dialog = QApplication::activeModalWidget();
    auto* text = dialog->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(text, nullptr);
    shown = text->text().toStdString();
    box = dialog->frameGeometry();
    label = QRect(text->mapTo(dialog, QPoint(0, 0)), text->size());
    screen = dialog->screen()->availableGeometry();
  });
  EXPECT_EQ(OpenPrinterDialog(nullptr, nullptr), nullptr);
  EXPECT_EQ(beeps.Count(), 1);
  const std::string reason = "/out.pdf\" could not be written: File name too long";
  EXPECT_EQ(shown.rfind("The PDF file \"/tmp/vellacor_no_such_", 0), 0u) << shown;
  ASSERT_GE(shown.size(), reason.size());
  EXPECT_EQ(shown.substr(shown.size() - reason.size()), reason);
  EXPECT_NE(shown.find("\u2026"), std::string::npos);
  EXPECT_TRUE(screen.contains(box)) << box.width() << " wide on " << screen.width();
  EXPECT_LE(label.right(), box.width());
}

// Through the real dialog, into a folder of the test's own.
class PrintDialogTest : public PrintingTest {
 protected:
  static constexpr const char* kParentsFolder = "VELLACOR_PRINT_DIALOG_TEST_FOLDER";

  void SetUp() override {
    PrintingTest::SetUp();
    seams::ClearPrintDialogAnswer();
    if (const char* parents = std::getenv(kParentsFolder)) {
      folder_ = parents;  // a death test's child, in its parent's folder
    } else {
      folder_ = std::filesystem::temp_directory_path() /
                ("print_dialog_test_" + std::to_string(::getpid()));
      std::filesystem::remove_all(folder_);
      std::filesystem::create_directory(folder_);
    }
    target_ = (folder_ / "out.pdf").string();
  }
  void TearDown() override {
    ::unsetenv(kParentsFolder);
    std::filesystem::remove_all(folder_);
    PrintingTest::TearDown();
  }
  // The death tests that follow run their child as a new process that runs
  // the test afresh (a forked copy of this one would lack the threads that
  // painting the real dialog waits for), in this test's folder.
  void ChildrenRunAfreshInThisFolder() {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::setenv(kParentsFolder, folder_.c_str(), 1);
  }
  // Prints text with the program's loop after making the choices in the
  // real dialog; the pages read back.
  std::vector<std::vector<std::string>> PrintThrough(seams::PrintDialogChoices choices,
                                                     const std::string& text) {
    std::filesystem::remove(target_);
    choices.output_file = target_;
    seams::FillNextPrintDialog(choices);
    Print(text);
    return pdf_text::Pages(target_);
  }
  // How a job is cut short, and when.
  enum class Cut {
    kFailureAtTheThirdBlock,
    kQuitAtTheThirdBlock,
    kQuitWhileTheCopiesGoOut,  // at a yield of the job's end, after the last block
    kSignalAtTheThirdBlock,
    kSignalWhileTheCopiesGoOut,
  };
  // Prints text through the real dialog with choices, with the program's
  // loop and its yield after every block, inside a call into the program,
  // and cuts the job short as cut says. Returns standard error, or for a
  // signal, ends the process with it.
  std::string PrintCutShort(const seams::PrintDialogChoices& choices, Cut cut,
                            const std::string& text = Numbered(400)) {
    seams::FillNextPrintDialog(choices);
    window_->DataFld()->SetText(text);
    struct Job {
      std::shared_ptr<PrintWnd> window;
      Cut cut;
      int blocks = 0;
      bool drawn = false;  // the program's loop has ended
      int yields_after_drawing = 0;
    } job{window_, cut};
    const bool at_block = cut == Cut::kFailureAtTheThirdBlock ||
                          cut == Cut::kQuitAtTheThirdBlock || cut == Cut::kSignalAtTheThirdBlock;
    const bool by_signal = cut == Cut::kSignalAtTheThirdBlock || cut == Cut::kSignalWhileTheCopiesGoOut;
    // At the yields after the last block, while the job's end puts out the
    // pages it still owes.
    std::function<void()> at_yield = [&] {
      if (!job.drawn) return seams::AtNextYield(at_yield);
      ++job.yields_after_drawing;
      if (by_signal) ::raise(SIGTERM);
      Quit(0);
    };
    if (!at_block) seams::AtNextYield(at_yield);
    // A death test's child has its standard error captured already.
    if (!by_signal) ::testing::internal::CaptureStderr();
    _RuntimeDispatch(
        [](void* arg) {
          Job& job = *static_cast<Job*>(arg);
          auto g = OpenPrinterDialog(nullptr, nullptr);
          auto printer = job.window->DataFld()->styledTextPrinter(g, 540);
          while (!printer->Eof()) {
            printer->DrawBlock(0, 0, 720);
            if (++job.blocks == 3) {
              if (job.cut == Cut::kQuitAtTheThirdBlock) Quit(0);
              if (job.cut == Cut::kFailureAtTheThirdBlock) throw RuntimeException("a failure");
              if (job.cut == Cut::kSignalAtTheThirdBlock) ::raise(SIGTERM);
            }
            if (!printer->Eof()) g->NextPage();
            RuntimeYieldNow();
          }
          job.drawn = true;
        },
        &job);
    if (at_block) {
      EXPECT_EQ(job.blocks, 3);
    } else {
      EXPECT_TRUE(job.drawn);
      EXPECT_EQ(job.yields_after_drawing, 1) << "no yield while the copies went out";
    }
    seams::Reset();  // forgets the Quit
    seams::InitRuntime();
    return by_signal ? "" : ::testing::internal::GetCapturedStderr();
  }
  // The names in the folder.
  std::vector<std::string> Folder() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder_))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string Read(const std::string& path) { return system_io::ReadFile(path); }
  static void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  std::filesystem::path folder_;
  std::string target_;
  seams::MessageBoxes boxes_;
  seams::Beeps beeps_;
};

// Line i, 80 characters wide, as wide as a report's rules.
std::string Wide(int i) {
  std::string line = "Line " + Str(i) + " of the report ";
  return line + std::string(80 - line.size(), '.');
}

struct Paper {
  std::string label, name;  // the test's name, the dialog's
  bool landscape;
  double width, height;  // points
  // The top and bottom margins in millimetres, as Properties sets them;
  // below 0: as they are.
  double top_mm = -1, bottom_mm = -1;
};
void PrintTo(const Paper& p, std::ostream* os) { *os << p.label; }

class EveryLineOnAnyPaperTest : public PrintDialogTest,
                                public ::testing::WithParamInterface<Paper> {};

// Each line of the text once, whole, in order, and every word within the
// page, whether the page is lower (landscape) or narrower (A5) than the
// block, or lower than one line: its line is printed smaller, not cut.
TEST_P(EveryLineOnAnyPaperTest, EveryLineOnceAndWholeWithinThePage) {
  const Paper& paper = GetParam();
  const int count = paper.top_mm < 0 ? 1000 : 40;  // a page a line, there
  std::string text;
  for (int i = 1; i <= count; ++i) text += (i > 1 ? "\r" : "") + Wide(i);
  const auto pages = PrintThrough({.paper = paper.name,
                                   .landscape = paper.landscape,
                                   .top_margin_mm = paper.top_mm,
                                   .bottom_margin_mm = paper.bottom_mm},
                                  text);
  std::vector<std::string> lines;
  for (const auto& page : pages)
    for (const std::string& line : page) lines.push_back(line);
  ASSERT_EQ(lines.size(), static_cast<size_t>(count));
  for (int i = 1; i <= count; ++i) EXPECT_EQ(lines[i - 1], Wide(i));

  const auto boxes = pdf_text::PagesWithWords(target_);
  ASSERT_EQ(boxes.size(), pages.size());
  // Where the margins are set, the words stay between them too.
  constexpr double kPointsPerMm = 72 / 25.4;
  for (const pdf_text::Page& page : boxes) {
    EXPECT_NEAR(page.width, paper.width, 1);
    EXPECT_NEAR(page.height, paper.height, 1);
    const double top = std::max(paper.top_mm, 0.0) * kPointsPerMm;
    const double bottom = page.height - std::max(paper.bottom_mm, 0.0) * kPointsPerMm;
    for (const pdf_text::Word& w : page.words) {
      EXPECT_GE(w.x_min, 0);
      EXPECT_GE(w.y_min, top - 0.5) << w.text;
      EXPECT_LE(w.x_max, page.width) << w.text;
      EXPECT_LE(w.y_max, bottom + 0.5) << w.text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Papers, EveryLineOnAnyPaperTest,
                         ::testing::Values(Paper{"A4Landscape", "A4", true, 841.89, 595.276},
                                           Paper{"A5Portrait", "A5", false, 419.528, 595.276},
                                           Paper{"A5Landscape", "A5", true, 595.276, 419.528},
                                           Paper{"Letter", "Letter / ANSI A", false, 612, 792},
                                           // 4 mm between the margins: not one line high.
                                           Paper{"A4MarginsLowerThanALine", "A4", false, 595.276,
                                                 841.89, 145, 148}),
                         [](const auto& info) { return info.param.label; });

class PageRangeTest : public PrintDialogTest, public ::testing::WithParamInterface<PageChoices> {};

TEST_P(PageRangeTest, PutsOutThePagesAndCopiesChosen) {
  const PageChoices& c = GetParam();
  const std::string text = Numbered(200);
  const auto all = PrintThrough({}, text);
  ASSERT_EQ(all.size(), 4u);
  const auto pages = PrintThrough(DialogChoices(c), text);
  std::vector<std::vector<std::string>> expected;
  for (int p : c.pages) expected.push_back(all[p - 1]);
  EXPECT_EQ(pages, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, PageRangeTest,
    ::testing::Values(
        PageChoices{"Pages2To3", 2, 3, 1, true, false, {2, 3}},
        PageChoices{"Pages2To3TwiceCollated", 2, 3, 2, true, false, {2, 3, 2, 3}},
        PageChoices{"Pages2To3TwiceUncollated", 2, 3, 2, false, false, {2, 2, 3, 3}},
        PageChoices{"Page4ToTheEnd", 4, 9, 1, true, false, {4}},
        PageChoices{"AllPagesTwice", 0, 0, 2, true, false, {1, 2, 3, 4, 1, 2, 3, 4}},
        PageChoices{"Pages1To3Reversed", 1, 3, 1, true, true, {3, 2, 1}},
        PageChoices{"Pages2To3ReversedTwiceCollated", 2, 3, 2, true, true, {3, 2, 3, 2}},
        PageChoices{"Pages2To3ReversedTwiceUncollated", 2, 3, 2, false, true, {3, 3, 2, 2}},
        // Collate comes ticked; unticked with one copy, it used to crash.
        PageChoices{"OneCopyUncollated", 0, 0, 1, false, false, {1, 2, 3, 4}},
        PageChoices{
            "AllPagesTwiceUncollatedReversed", 0, 0, 2, false, true, {4, 4, 3, 3, 2, 2, 1, 1}},
        PageChoices{"Pages3To1AreTakenAs1To3", 3, 1, 1, true, false, {1, 2, 3}}),
    [](const auto& info) { return info.param.name; });

// A job that ends before its last page (a failure, or Quit from the close
// box or the menu, also while the copies go out after the last block)
// leaves the file that was there as it was, and nothing beside it;
// standard error says so in one line.
TEST_F(PrintDialogTest, JobCutShortLeavesTheEarlierFileAndNothingElse) {
  struct Case {
    std::string name;
    Cut cut;
    seams::PrintDialogChoices choices;
  };
  const Case cases[] = {
      {"a failure", Cut::kFailureAtTheThirdBlock, {}},
      {"Quit", Cut::kQuitAtTheThirdBlock, {}},
      {"Quit while the collated copies go out", Cut::kQuitWhileTheCopiesGoOut,
       {.copies = 200, .collate = true}},
      {"Quit while the uncollated reversed copies go out", Cut::kQuitWhileTheCopiesGoOut,
       {.copies = 200, .collate = false, .reverse = true}},
  };
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    Write(target_, "the earlier file");
    c.choices.output_file = target_;
    const std::string err = PrintCutShort(c.choices, c.cut, Numbered(200));
    EXPECT_EQ(Read(target_), "the earlier file");
    EXPECT_EQ(Folder(), std::vector<std::string>{"out.pdf"});
    EXPECT_NE(err.find("The PDF file \"" + target_ +
                       "\" was not written: the print job ended before its last page.\n"),
              std::string::npos)
        << err;
  }
  // Run to its end, the job replaces the file.
  EXPECT_EQ(PrintThrough({}, Numbered(3)).size(), 1u);
  EXPECT_EQ(Folder(), std::vector<std::string>{"out.pdf"});
}

// A range that holds no page of the text prints nothing: the earlier PDF
// stays byte for byte, nothing is left beside it, and a beep and a box
// name the range and the text's pages.
TEST_F(PrintDialogTest, RangePastTheTextsEndLeavesTheEarlierFileAndSaysWhy) {
  struct Case {
    std::string text;
    int64_t from, to;
    std::string message;
  };
  const Case cases[] = {
      {Numbered(200), 5, 9,
       "Nothing was printed: pages 5 to 9 were chosen, and the text has only 4 pages."},
      {Numbered(3), 2, 2, "Nothing was printed: page 2 was chosen, and the text has only 1 page."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    PrintThrough({}, Numbered(200));
    const std::string earlier = Read(target_);
    ASSERT_EQ(pdf_text::Pages(target_).size(), 4u);
    const size_t boxes = boxes_.Texts().size();
    const int64_t beeps = beeps_.Count();
    seams::FillNextPrintDialog({.output_file = target_, .from_page = c.from, .to_page = c.to});
    Print(c.text);
    EXPECT_TRUE(Read(target_) == earlier) << "the earlier PDF was changed";
    EXPECT_EQ(Folder(), std::vector<std::string>{"out.pdf"});
    EXPECT_EQ(beeps_.Count(), beeps + 1);
    ASSERT_EQ(boxes_.Texts().size(), boxes + 1);
    EXPECT_EQ(boxes_.Texts().back(), c.message);
  }
}

// A termination signal in the middle of a job, also while the copies go
// out after the last block, ends the process as the signal says, and
// leaves the file that was there as it was, with nothing beside it.
TEST_F(PrintDialogTest, SignalDuringAJobLeavesTheEarlierFileAndNothingElse) {
  ChildrenRunAfreshInThisFolder();
  const std::pair<std::string, Cut> moments[] = {
      {"at the third block", Cut::kSignalAtTheThirdBlock},
      {"while the copies go out", Cut::kSignalWhileTheCopiesGoOut}};
  for (const auto& [name, cut] : moments) {
    SCOPED_TRACE(name);
    Write(target_, "the earlier file");
    EXPECT_EXIT(PrintCutShort({.output_file = target_, .copies = 200}, cut, Numbered(200)),
                ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_EQ(Read(target_), "the earlier file");
    EXPECT_EQ(Folder(), std::vector<std::string>{"out.pdf"});
  }
}

struct Target {
  std::string name;
  std::string kind;                                                      // as the message names it
  std::function<std::string(const std::filesystem::path& folder)> make;  // returns the path
};
void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }

class RefusedTargetTest : public PrintDialogTest, public ::testing::WithParamInterface<Target> {};

// A named pipe as the target used to block the program for good in open();
// a device or a socket would be renamed over. Refused at once, through the
// real dialog and through an answered one, and left as it was.
TEST_P(RefusedTargetTest, IsRefusedBeforeItIsOpened) {
  const Target& t = GetParam();
  const std::string path = t.make(folder_);
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  const std::string message = "The PDF file \"" + path + "\" could not be written: it is " +
                              t.kind + ", not a regular file";
  ::alarm(20);  // a test that blocks in open() ends instead of hanging
  window_->DataFld()->SetText(Numbered(10));
  seams::FillNextPrintDialog({.output_file = path});
  EXPECT_EQ(OpenPrinterDialog(nullptr, nullptr), nullptr);
  seams::AnswerPrintDialogWithPdf(path);
  EXPECT_EQ(OpenPrinterDialog(nullptr, nullptr), nullptr);
  ::alarm(0);
  EXPECT_EQ(beeps_.Count(), 2);
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>(2, message));
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_rdev, before.st_rdev);
}

std::string MakeFifo(const std::filesystem::path& folder) {
  const std::string path = (folder / "pipe.pdf").string();
  ::mkfifo(path.c_str(), 0644);
  return path;
}

INSTANTIATE_TEST_SUITE_P(
    Targets, RefusedTargetTest,
    ::testing::Values(Target{"NamedPipe", "a named pipe", MakeFifo},
                      Target{"LinkToANamedPipe", "a named pipe",
                             [](const std::filesystem::path& folder) {
                               const auto link = folder / "link.pdf";
                               std::filesystem::create_symlink(MakeFifo(folder), link);
                               return link.string();
                             }},
                      Target{"Device", "a device",
                             [](const std::filesystem::path&) { return std::string("/dev/full"); }},
                      Target{"Socket", "a socket",
                             [](const std::filesystem::path& folder) {
                               const std::string path = (folder / "socket.pdf").string();
                               const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                               sockaddr_un address{};
                               address.sun_family = AF_UNIX;
                               path.copy(address.sun_path, sizeof address.sun_path - 1);
                               ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
                               ::close(fd);
                               return path;
                             }},
                      Target{"Folder", "a folder",
                             [](const std::filesystem::path& folder) {
                               std::filesystem::create_directory(folder / "folder.pdf");
                               return (folder / "folder.pdf").string();
                             }}),
    [](const auto& info) { return info.param.name; });

// The folder's tree as it stands: each name with its kind and its link's
// target or its file's text, links not followed.
std::map<std::string, std::string> Tree(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> tree;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
    const std::string name = e.path().lexically_relative(folder).string();
    if (e.is_symlink())
      tree[name] = "link to " + fs::read_symlink(e.path()).string();
    else if (e.is_directory())
      tree[name] = "folder";
    else
      tree[name] = system_io::ReadFile(e.path().string()).substr(0, 20);
  }
  return tree;
}

struct LinkCase {
  std::string name;
  // Makes names in the folder; returns the output file as the user names it.
  std::function<std::string(const std::filesystem::path& folder)> make;
  // Where the PDF must go, in the folder; empty: refused with reason.
  std::string final_path{}, reason{};
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class LinkTargetTest : public PrintDialogTest, public ::testing::WithParamInterface<LinkCase> {};

// The PDF goes to the file that the name really leads to, as the file
// system follows links (the file that realpath finds), through the answered
// dialog and through the real one; the links stay links, and no other name
// is made or changed, not even a file of the same name beside a link. A
// loop of links is refused with the file system's reason.
TEST_P(LinkTargetTest, ThePdfGoesWhereTheFileSystemLeads) {
  namespace fs = std::filesystem;
  const LinkCase& c = GetParam();
  for (const bool real_dialog : {false, true}) {
    SCOPED_TRACE(real_dialog ? "the real dialog" : "an answered dialog");
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    const std::string path = c.make(folder_);
    std::map<std::string, std::string> expected = Tree(folder_);
    const size_t boxes = boxes_.Texts().size();
    if (real_dialog)
      seams::FillNextPrintDialog({.output_file = path});
    else
      seams::AnswerPrintDialogWithPdf(path);
    Print(Numbered(3));
    seams::ClearPrintDialogAnswer();
    std::map<std::string, std::string> now = Tree(folder_);
    if (c.final_path.empty()) {
      ASSERT_EQ(boxes_.Texts().size(), boxes + 1);
      EXPECT_EQ(boxes_.Texts().back(),
                "The PDF file \"" + path + "\" could not be written: " + c.reason);
    } else {
      EXPECT_EQ(boxes_.Texts().size(), boxes) << boxes_.Texts().back();
      const fs::path file = folder_ / c.final_path;
      EXPECT_EQ(pdf_text::Pages(file.string()),
                (std::vector<std::vector<std::string>>{
                    {"Line 1 of the report", "Line 2 of the report", "Line 3 of the report"}}));
      char real[PATH_MAX];
      ASSERT_NE(::realpath(path.c_str(), real), nullptr);
      EXPECT_EQ(std::string(real), fs::canonical(file).string());
      // The one name that changes: the PDF, by its first bytes.
      expected[c.final_path] = "%PDF-1.4";
      now[c.final_path] = now[c.final_path].substr(0, 8);
    }
    EXPECT_EQ(now, expected);
  }
}

void Make(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}
void Link(const std::string& target, const std::filesystem::path& link) {
  std::filesystem::create_directories(link.parent_path());
  std::filesystem::create_symlink(target, link);
}

INSTANTIATE_TEST_SUITE_P(
    Names, LinkTargetTest,
    ::testing::Values(
        LinkCase{"PlainFile",
                 [](const std::filesystem::path& f) {
                   Make(f / "out.pdf", "the earlier file");
                   return (f / "out.pdf").string();
                 },
                 "out.pdf"},
        LinkCase{"RelativeLink",
                 [](const std::filesystem::path& f) {
                   Make(f / "file.pdf", "the earlier file");
                   Link("file.pdf", f / "out.pdf");
                   return (f / "out.pdf").string();
                 },
                 "file.pdf"},
        LinkCase{"AbsoluteLink",
                 [](const std::filesystem::path& f) {
                   Make(f / "real" / "file.pdf", "the earlier file");
                   Make(f / "file.pdf", "unrelated");
                   Link((f / "real" / "file.pdf").string(), f / "out.pdf");
                   return (f / "out.pdf").string();
                 },
                 "real/file.pdf"},
        LinkCase{"ChainOfThree",
                 [](const std::filesystem::path& f) {
                   Link("a/one.pdf", f / "out.pdf");
                   Link("../b/two.pdf", f / "a" / "one.pdf");
                   Link((f / "real" / "three.pdf").string(), f / "b" / "two.pdf");
                   Make(f / "real" / "three.pdf", "the earlier file");
                   return (f / "out.pdf").string();
                 },
                 "real/three.pdf"},
        // sub leads into real/deep, so sub/.. is real, not proj.
        LinkCase{"LinkThroughALinkedFolderAndDotDot",
                 [](const std::filesystem::path& f) {
                   std::filesystem::create_directories(f / "real" / "deep");
                   Link("../real/deep", f / "proj" / "sub");
                   Link("sub/../target.pdf", f / "proj" / "out.pdf");
                   Make(f / "proj" / "target.pdf", "unrelated");
                   Make(f / "real" / "target.pdf", "the earlier file");
                   return (f / "proj" / "out.pdf").string();
                 },
                 "real/target.pdf"},
        LinkCase{"DanglingLinkThroughALinkedFolderAndDotDot",
                 [](const std::filesystem::path& f) {
                   std::filesystem::create_directories(f / "real" / "deep");
                   Link("../real/deep", f / "proj" / "sub");
                   Link("sub/../fresh.pdf", f / "proj" / "out.pdf");
                   return (f / "proj" / "out.pdf").string();
                 },
                 "real/fresh.pdf"},
        LinkCase{"TypedPathThroughALinkedFolderAndDotDot",
                 [](const std::filesystem::path& f) {
                   std::filesystem::create_directories(f / "data" / "docs");
                   std::filesystem::create_directories(f / "data" / "shared");
                   Link("../data/docs", f / "home" / "docs");
                   return (f / "home" / "docs" / ".." / "shared" / "x.pdf").string();
                 },
                 "data/shared/x.pdf"},
        LinkCase{"TypedPathThroughALinkedFolderAndDotDotWithTheNameBesideTheLink",
                 [](const std::filesystem::path& f) {
                   std::filesystem::create_directories(f / "data" / "docs");
                   Make(f / "data" / "shared" / "x.pdf", "the earlier file");
                   Link("../data/docs", f / "home" / "docs");
                   Make(f / "home" / "shared" / "x.pdf", "unrelated");
                   return (f / "home" / "docs" / ".." / "shared" / "x.pdf").string();
                 },
                 "data/shared/x.pdf"},
        LinkCase{"Loop",
                 [](const std::filesystem::path& f) {
                   Link("loop.pdf", f / "out.pdf");
                   Link("out.pdf", f / "loop.pdf");
                   return (f / "out.pdf").string();
                 },
                 "", "Too many levels of symbolic links"}),
    [](const auto& info) { return info.param.name; });

// A link that points to no file yet stays a link, and the PDF is made
// where it points; a job cut short makes nothing there.
TEST_F(PrintDialogTest, LinkThatPointsNowhereGetsThePdfWhereItPoints) {
  std::filesystem::create_directory(folder_ / "sub");
  const std::string link = (folder_ / "d.pdf").string();
  std::filesystem::create_symlink("sub/missing.pdf", link);
  const std::filesystem::path file = folder_ / "sub" / "missing.pdf";
  PrintCutShort({.output_file = link}, Cut::kFailureAtTheThirdBlock);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));
  EXPECT_EQ(Folder(), (std::vector<std::string>{"d.pdf", "sub"}));

  const size_t boxes = boxes_.Texts().size();  // the failure's own box
  seams::FillNextPrintDialog({.output_file = link});
  Print(Numbered(3));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(std::filesystem::read_symlink(link), "sub/missing.pdf");
  EXPECT_EQ(pdf_text::Pages(file.string()),
            (std::vector<std::vector<std::string>>{
                {"Line 1 of the report", "Line 2 of the report", "Line 3 of the report"}}));
  EXPECT_EQ(Folder(), (std::vector<std::string>{"d.pdf", "sub"}));
  EXPECT_EQ(boxes_.Texts().size(), boxes) << boxes_.Texts().back();
}

// In a folder with the sticky bit (as /tmp has), a file of another user
// cannot be replaced even where file and folder can be written: refused
// before anything is written, on both roads, with the file system's
// reason; the file stays as it was. The print runs as nobody, in a child;
// the test needs the superuser to make the other user's file.
TEST_F(PrintDialogTest, FileThatCannotBeReplacedIsRefusedUpFront) {
  namespace fs = std::filesystem;
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to make a file of another user";
  ChildrenRunAfreshInThisFolder();
  const fs::path shared = folder_ / "shared";
  const std::string file = (shared / "other.pdf").string();
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  Write(file, "the earlier file");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::group_write | fs::perms::others_read |
                            fs::perms::others_write);
  const std::string refusal =
      "The PDF file \"" + file + "\" could not be written: Operation not permitted";
  EXPECT_EXIT(
      {
        const uid_t nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setresgid(nobody, nobody, nobody) != 0 ||
            ::setresuid(nobody, nobody, nobody) != 0)
          std::exit(1);
        window_->DataFld()->SetText(Numbered(10));
        seams::FillNextPrintDialog({.output_file = file});
        const bool by_dialog = OpenPrinterDialog(nullptr, nullptr) == nullptr;
        seams::AnswerPrintDialogWithPdf(file);
        const bool by_job = OpenPrinterDialog(nullptr, nullptr) == nullptr;
        for (const std::string& box : boxes_.Texts()) std::fprintf(stderr, "box: %s\n", box.c_str());
        std::exit(by_dialog && by_job && beeps_.Count() == 2 &&
                          boxes_.Texts() == std::vector<std::string>(2, refusal)
                      ? 0
                      : 2);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(Read(file), "the earlier file");
  EXPECT_EQ(Tree(shared), (std::map<std::string, std::string>{{"other.pdf", "the earlier file"}}));
}

// A folder that cannot be written gets the beep and the message box of a
// file that could not be written in full, on both roads.
TEST_F(PrintDialogTest, FolderThatCannotBeWrittenIsReportedWithABeep) {
  std::vector<std::string> folders = {(folder_ / "missing").string()};
  if (::geteuid() != 0) {  // the superuser may write into any folder
    std::filesystem::create_directory(folder_ / "locked");
    std::filesystem::permissions(folder_ / "locked", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_exec);
    folders.push_back((folder_ / "locked").string());
  }
  window_->DataFld()->SetText(Numbered(10));
  for (const std::string& folder : folders) {
    SCOPED_TRACE(folder);
    const std::string path = folder + "/out.pdf";
    const size_t before = boxes_.Texts().size();
    seams::FillNextPrintDialog({.output_file = path});
    EXPECT_EQ(OpenPrinterDialog(nullptr, nullptr), nullptr);
    seams::AnswerPrintDialogWithPdf(path);
    EXPECT_EQ(OpenPrinterDialog(nullptr, nullptr), nullptr);
    seams::ClearPrintDialogAnswer();
    ASSERT_EQ(boxes_.Texts().size(), before + 2);
    for (size_t i = before; i < before + 2; ++i)
      EXPECT_EQ(boxes_.Texts()[i].rfind("The PDF file \"" + path + "\" could not be written: ", 0),
                0u)
          << boxes_.Texts()[i];
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  EXPECT_EQ(beeps_.Count(), static_cast<int64_t>(2 * folders.size()));
}

}  // namespace
