#include "framework/gui/internal/print_job.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPageRanges>
#include <QTextBlock>
#include <algorithm>
#include <cassert>
#include <cstdio>
#include <optional>
#include <set>
#include <string>

#include "framework/core/exceptions.h"
#include "framework/core/text.h"
#include "framework/gui/dialogs.h"
#include "framework/gui/internal/control_native.h"
#include "framework/gui/internal/dispatch.h"
#include "framework/gui/internal/pdf_target.h"

namespace {

// What a job that put out no page says: the range chosen and how many
// pages the text has.
std::string NothingPrinted(const std::vector<page_plan::PageRange>& ranges, int64_t pages) {
  std::string chosen;
  for (const page_plan::PageRange& r : ranges) {
    if (!chosen.empty()) chosen += ", ";
    chosen += r.from == r.to ? Str(r.from) : Str(r.from) + " to " + Str(r.to);
  }
  const bool one = ranges.size() == 1 && ranges[0].from == ranges[0].to;
  return std::string("Nothing was printed: ") + (one ? "page " : "pages ") + chosen +
         (one ? " was" : " were") + " chosen, and the text has only " + Str(pages) +
         (pages == 1 ? " page." : " pages.");
}

// Device pixels per unit of a text option's lengths (the tab stops): Qt
// takes them in the screen's pixels and scales them to the device, by a
// factor measured here rather than assumed.
double OptionScale(QPaintDevice* device) {
  constexpr double kProbe = 100;
  QTextLayout probe(QStringLiteral("\tx"), QFont(), device);
  QTextOption option;
  option.setTabStopDistance(kProbe);
  probe.setTextOption(option);
  probe.beginLayout();
  QTextLine line = probe.createLine();
  line.setLineWidth(1e9);
  probe.endLayout();
  return line.cursorToX(1) / kProbe;
}

}  // namespace

std::unique_ptr<PrintJob> PrintJob::Open(std::unique_ptr<QPrinter> printer) {
  std::unique_ptr<PrintJob> job(new PrintJob);
  QPrinter& p = *printer;
  job->printer_ = std::move(printer);
  job->device_ = &p;
  if (p.outputFormat() == QPrinter::PdfFormat) {
    // The same PDF that the printer would write, through the PDF file.
    const std::string path = p.outputFileName().toStdString();
    std::string reason;
    if (const auto problem = native::PdfTargetProblem(path))
      reason = *problem;
    else if (const auto file = native::FinalPdfPath(path, &reason))
      job->pdf_file_ = PdfFile::Create(*file, &reason);
    if (!job->pdf_file_) {
      native::ReportPdfFailure(path, reason);
      return nullptr;
    }
    job->pdf_path_ = path;
    job->pdf_writer_ = std::make_unique<QPdfWriter>(job->pdf_file_.get());
    QPdfWriter& w = *job->pdf_writer_;
    w.setResolution(p.resolution());
    w.setPageLayout(p.pageLayout());
    w.setPdfVersion(p.pdfVersion());
    w.setTitle(p.docName());
    w.setCreator(p.creator());
    job->device_ = &w;
  }
  page_plan::Choices& plan = job->plan_;
  if (p.printRange() == QPrinter::PageRange)
    for (const QPageRanges::Range& r : p.pageRanges().toRangeList())
      plan.ranges.push_back({r.from, r.to});
  plan.copies = std::max(1, p.copyCount());
  plan.collate = p.collateCopies();
  plan.reverse = p.pageOrder() == QPrinter::LastPageFirst;
  // A printer that takes copies (through the print system) makes and
  // collates them there; a PDF file gets them from the job. The order is
  // the job's on both: the print system is not told it.
  plan.device_copies = p.supportsMultipleCopies();
  if (!job->painter_.begin(job->device_)) throw RuntimeException("the printer could not be opened");
  job->scale_ = job->device_->logicalDpiX() / 72.0;
  job->CheckInvariants();
  return job;
}

void PrintJob::CheckInvariants() const {
  assert(device_ != nullptr && painter_.isActive());
  assert((pdf_file_ == nullptr) == (pdf_writer_ == nullptr));
  assert(current_.empty() || page_plan::Chosen(plan_, page_));
  assert(kept_.empty() || kept_.rbegin()->first < page_);
}

PrintJob::~PrintJob() = default;

std::shared_ptr<const TextLayout> PrintJob::LayOut(const TextArea& area, int64_t width) const {
  auto text = std::make_shared<TextLayout>();
  text->doc.reset(native::DocumentOf(area)->clone());
  QTextDocument& doc = *text->doc;
  doc.setDefaultFont(native::FontOf(area));
  doc.setDocumentMargin(0);
  QTextOption option = doc.defaultTextOption();
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  // The area places every line by its alignment as it reads (left stays
  // left, also for a line in a right-to-left script); a document would
  // mirror the alignment of such a line, so it is made absolute.
  option.setAlignment(option.alignment() | Qt::AlignAbsolute);
  // The area's tab stops are in its pixels, which are points; on paper
  // they are as many points apart.
  option.setTabStopDistance(native::TabStopOf(area) * scale_ / OptionScale(device_));
  doc.setDefaultTextOption(option);
  doc.documentLayout()->setPaintDevice(device_);
  doc.setTextWidth(width * scale_);
  doc.documentLayout()->documentSize();  // lays the text out
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const QTextLayout* layout = b.layout();
    const QPointF origin = layout->position();
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      const double top = origin.y() + line.y();
      text->lines.push_back({layout, i, top, top + line.height()});
    }
  }
  return text;
}

size_t PrintJob::DrawBlock(const std::shared_ptr<const TextLayout>& text, size_t first, int64_t x,
                           int64_t y, int64_t height) {
  assert(!ended_ && first < text->lines.size());
  CheckInvariants();
  const TextLayout& t = *text;
  const QRectF area = device_->pageLayout().paintRect(QPageLayout::Point);
  // A block keeps its line breaks: on a page narrower than x plus the
  // width, it is drawn smaller, just narrow enough to fit.
  const double width = t.doc->textWidth();
  const double room = (area.width() - x) * scale_;
  double zoom = room >= width ? 1.0 : std::max(room, 1.0) / width;
  // It ends at the page's bottom edge, whatever its height.
  const double low = std::max(std::min(height * scale_, (area.height() - y) * scale_), 1.0);
  const double top = t.lines[first].top;
  size_t end = first;
  while (end < t.lines.size() && (t.lines[end].bottom - top) * zoom <= low) ++end;
  if (end == first) {
    // Not even one line fits: that line alone, as much smaller again as it
    // must be, so that it is printed whole and printing always ends.
    zoom = low / (t.lines[first].bottom - top);
    end = first + 1;
  }
  if (page_plan::Chosen(plan_, page_))
    current_.push_back({text, first, end, QPointF(x * scale_, y * scale_), zoom});
  return end;
}

void PrintJob::NextPage() {
  assert(!ended_);
  CheckInvariants();
  EndPage();
  ++page_;
}

void PrintJob::EndPage() {
  const page_plan::PageEnd end = page_plan::AtPageEnd(plan_, page_);
  for (int64_t copy = 0; copy < end.put_out; ++copy)
    if (!PutOut(current_, copy > 0)) break;
  if (end.keep) kept_.emplace(page_, std::move(current_));
  current_.clear();
  // The pages kept are exactly those ended so far that the plan keeps.
  assert(kept_.count(page_) == (end.keep ? 1u : 0u));
}

void PrintJob::End() {
  assert(!ended_);
  CheckInvariants();
  ended_ = true;
  if (!cut_short_ && !native::CallEndingEarly()) {
    EndPage();
    const std::vector<int64_t> owed = page_plan::AtJobEnd(plan_, page_);
    assert(cut_short_ || kept_.size() == std::set<int64_t>(owed.begin(), owed.end()).size());
    for (int64_t page : owed) {
      if (cut_short_) break;
      assert(kept_.count(page) == 1);
      PutOut(kept_.at(page), true);
    }
    kept_.clear();
  }
  if (cut_short_ || native::CallEndingEarly()) return DiscardCutShort();
  if (output_pages_ == 0) {
    // Only a range that starts past the text's end chooses no page; a
    // document of no pages cannot be made, so nothing is.
    assert(!plan_.ranges.empty());
    Discard();
    Beep();
    MsgBox(NothingPrinted(plan_.ranges, page_));
    return;
  }
  painter_.end();
  if (pdf_file_) Commit();
}

void PrintJob::DiscardCutShort() {
  Discard();
  if (pdf_file_)
    std::fprintf(stderr,
                 "The PDF file \"%s\" was not written: the print job ended before its last page.\n",
                 pdf_path_.c_str());
  else
    std::fprintf(stderr, "The print job was cancelled before its last page.\n");
  std::fflush(stderr);
}

void PrintJob::Discard() {
  if (!pdf_file_) printer_->abort();
  if (painter_.isActive()) painter_.end();
  if (pdf_file_) pdf_file_->Discard();  // the target stays as it was
}

void PrintJob::Commit() {
  PdfFile& file = *pdf_file_;
  // A target that has become something other than a file meanwhile, or
  // that can no longer be replaced, is not replaced.
  const std::optional<std::string> problem = native::PdfTargetProblem(pdf_path_);
  if (!problem && file.Commit()) return;
  file.Discard();
  native::ReportPdfFailure(pdf_path_, file.Failed() ? file.Failure() : *problem);
}

bool PrintJob::PutOut(const std::vector<Stroke>& strokes, bool follows_another) {
  if (cut_short_) return false;
  // In a destructor a Quit cannot unwind; the job ends itself instead.
  if (follows_another && !native::YieldUnlessQuitting()) {
    cut_short_ = true;
    return false;
  }
  if (output_pages_++ > 0) device_->newPage();
  for (const Stroke& s : strokes) Paint(s);
  return true;
}

void PrintJob::Paint(const Stroke& s) {
  const TextLayout& t = *s.text;
  const double top = t.lines[s.first].top;
  QPainter& p = painter_;
  p.save();
  p.translate(s.origin);
  p.scale(s.zoom, s.zoom);
  p.translate(0, -top);
  p.setPen(Qt::black);
  for (size_t i = s.first; i < s.end; ++i) {
    const TextLayout::Line& line = t.lines[i];
    line.layout->lineAt(line.index).draw(&p, line.layout->position());
  }
  p.restore();
}
