// The program's printing calls, each handed to the print job
// (internal/print_job.h) or the print dialog (internal/print_dialog.h).
#include "framework/gui/printing.h"

#include "framework/core/exceptions.h"
#include "framework/gui/internal/print_dialog.h"
#include "framework/gui/internal/print_job.h"
#include "framework/gui/text_area.h"

Graphics::Graphics(std::unique_ptr<PrintJob> job) : job_(std::move(job)) {}

// End runs as the last reference to the surface goes, so a handler's printing ends where its
// surface goes out of scope; End there puts the job out or discards it.
Graphics::~Graphics() { job_->End(); }

void Graphics::NextPage() { job_->NextPage(); }

std::shared_ptr<Graphics> OpenPrinterDialog(const std::shared_ptr<PrinterSetup>& /*pageSetup*/,
                                            const std::shared_ptr<Window>& /*parent*/) {
  std::unique_ptr<QPrinter> printer = native::RunPrintDialog();
  if (!printer) return nullptr;
  std::unique_ptr<PrintJob> job = PrintJob::Open(std::move(printer));
  // Open has already reported a refused PDF target, so the caller only gets the empty surface.
  if (!job) return nullptr;
  return std::make_shared<Graphics>(std::move(job));
}

// The text is laid out once, when the printer is made, and shared with every stroke drawn from it.
struct StyledTextPrinter::Impl {
  std::shared_ptr<Graphics> surface;
  std::shared_ptr<const TextLayout> text;
  size_t next = 0;  // the first line not drawn yet
};

StyledTextPrinter::StyledTextPrinter(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
StyledTextPrinter::~StyledTextPrinter() = default;

bool StyledTextPrinter::Eof() const { return impl_->next >= impl_->text->lines.size(); }

void StyledTextPrinter::DrawBlock(int64_t x, int64_t y, int64_t height) {
  // Past the last line nothing is drawn, which keeps PrintJob::DrawBlock's requirement that first
  // lie inside the lines.
  if (Eof()) return;
  impl_->next = PrintJob::Of(*impl_->surface).DrawBlock(impl_->text, impl_->next, x, y, height);
}

std::shared_ptr<StyledTextPrinter> TextArea::styledTextPrinter(const std::shared_ptr<Graphics>& g,
                                                               int64_t width) {
  if (!g) throw NilObjectException("no printer surface");
  auto impl = std::make_unique<StyledTextPrinter::Impl>();
  impl->surface = g;
  // Laid out for this surface's device, so the printer draws on the same surface it was made for.
  impl->text = PrintJob::Of(*g).LayOut(*this, width);
  return std::make_shared<StyledTextPrinter>(std::move(impl));
}
