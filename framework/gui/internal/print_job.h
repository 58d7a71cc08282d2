// One print job, from the dialog's answer to its end: the device it paints
// on (the printer, or the PDF writer over the PDF file), the text laid out
// for that device, the blocks drawn on the program's current page, the
// page plan (framework/core/internal/page_plan.h) that says which pages go
// out when and which are kept for later, and the job's end: the PDF file
// committed, or the job discarded and the reason said.
//
// Graphics and StyledTextPrinter (printing.h) are faces over it: DrawBlock,
// NextPage and the surface's last reference lead to DrawBlock, NextPage
// and End here.
#pragma once

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPointF>
#include <QPrinter>
#include <QTextDocument>
#include <QTextLayout>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/internal/page_plan.h"
#include "framework/gui/internal/pdf_file.h"
#include "framework/gui/printing.h"

class TextArea;

// A text laid out once, in device pixels of a job's device, so that fonts
// keep their point sizes; its lines in reading order.
struct TextLayout {
  struct Line {
    const QTextLayout* layout;
    int index;
    double top, bottom;
  };
  std::unique_ptr<QTextDocument> doc;
  std::vector<Line> lines;
};

// What one block put on a page: lines [first, end) of a layout, their top
// left corner at origin (device pixels), drawn at zoom.
struct Stroke {
  std::shared_ptr<const TextLayout> text;
  size_t first, end;
  QPointF origin;
  double zoom;
};

class PrintJob {
 public:
  // The job on the printer that the dialog set up: its own output, or for
  // PDF output the same document through a PdfFile in the place of the
  // file that the output file's name leads to (FinalPdfPath). Nothing,
  // after ReportPdfFailure, when the PDF target is refused or its file
  // cannot be made; RuntimeException when the printer cannot be opened.
  static std::unique_ptr<PrintJob> Open(std::unique_ptr<QPrinter> printer);
  static PrintJob& Of(const Graphics& g) { return *g.job_; }
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // The area's text laid out to width points for this job's device, in the
  // area's font where the text carries none of its own, with the area's
  // tab stops. Each line keeps the direction and the place that the area
  // shows it in: a line that starts with a right-to-left mark stays at the
  // left edge there, and so it does on paper.
  std::shared_ptr<const TextLayout> LayOut(const TextArea& area, int64_t width) const;

  // Draws on the program's current page, with its top left corner at
  // (x, y) points from the printable origin, lines of text from first on:
  // as many as fit whole into height and above the page's bottom edge, or
  // where not even one does, that one line, smaller, just low enough to
  // fit. Returns the line after them.
  // REQUIRES: first < text->lines.size(); End has not run.
  size_t DrawBlock(const std::shared_ptr<const TextLayout>& text, size_t first, int64_t x,
                   int64_t y, int64_t height);

  // Ends the program's current page and starts its next one. Where the
  // page goes out more than once (uncollated copies), the runtime yields
  // between the copies.
  // REQUIRES: End has not run.
  void NextPage();

  // Ends the job, once. Cut short (a failure or Quit ending the call that
  // prints), it is discarded and standard error says so. Run to its end,
  // the last page and what the plan still owes go out, with the runtime's
  // yield between every two pages, so the window repaints and Quit, the
  // close box and signals are answered while the copies go out; a Quit
  // there cuts the job short as well. Then a job that put out no page (a
  // range past the text's end) is discarded with a beep and a message box
  // naming the range and the text's pages; a PDF file is committed only
  // when every write and the sync succeeded and the target still takes a
  // PDF, else discarded and reported with the file system's reason.
  void End();

 private:
  PrintJob() = default;
  // Asserts the invariants beside the members (the sanitizer build).
  void CheckInvariants() const;
  // The plan's part at the end of the program's current page.
  void EndPage();
  // Starts a new output page and draws the strokes on it; later, where
  // another page follows at once, the runtime yields first. False once a
  // Quit at that yield has cut the job short (nothing is put out then).
  bool PutOut(const std::vector<Stroke>& strokes, bool follows_another);
  void Paint(const Stroke& s);
  // Lets the output go: the printer's job is aborted, the PDF file dropped
  // (the target stays as it was).
  void Discard();
  // Discards a job cut short, saying so on standard error.
  void DiscardCutShort();
  // Puts the PDF file in the target's place, or reports why not.
  void Commit();

  std::unique_ptr<QPrinter> printer_;
  // For PDF output, the file that the document goes through, the writer on
  // it (Qt's own PDF output drops write errors) and the output file's name
  // as the user gave it; the file and the writer both set or both empty
  // (a printer).
  std::unique_ptr<PdfFile> pdf_file_;
  std::unique_ptr<QPdfWriter> pdf_writer_;
  std::string pdf_path_;
  // What is painted on: the PDF writer, or the printer. Non-null; the
  // painter is active on it from Open until End.
  QPagedPaintDevice* device_ = nullptr;
  QPainter painter_;
  double scale_ = 1.0;  // device pixels per point

  // The dialog's choices that the job carries out itself.
  page_plan::Choices plan_;
  // The program's current page, counted from 1 as it draws them.
  int64_t page_ = 1;
  // The blocks drawn on page_ so far, put out at its end. Empty while
  // page_ is not a chosen page.
  std::vector<Stroke> current_;
  // The pages kept for the job's end, by number: exactly the pages ended
  // so far that page_plan::AtPageEnd said to keep, so empty while the job
  // makes no collated copies and no reverse order. End puts out each page
  // of page_plan::AtJobEnd from here.
  std::map<int64_t, std::vector<Stroke>> kept_;
  // Output pages begun so far; the device begins the first one itself.
  int64_t output_pages_ = 0;
  // True once a Quit at one of the job's own yields has cut it short:
  // nothing more goes out, and End discards the job.
  bool cut_short_ = false;
  // False until End has run.
  bool ended_ = false;
};
