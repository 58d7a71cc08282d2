// The print dialog's side of printing: the real dialog and the choices it
// hands on, and the PDF printer of a dialog that a test answers.
#pragma once

#include <QPrinter>
#include <memory>

namespace native {

// The printer that the print dialog sets up, or nothing when the user
// cancels: the real dialog (modal), or where a test stands in for it
// (test_hooks::SetPrintDialogStandIn), what the stand-in returns.
// RuntimeException off the main thread.
//
// In the real dialog, Print looks at a PDF output file without opening
// it: a target that PdfTargetProblem (pdf_target.h) refuses is reported
// and the dialog stays up for another choice; an existing file is
// replaced only after the user says Yes. A range "from 3 to 1" is taken
// as pages 1 to 3.
std::unique_ptr<QPrinter> RunPrintDialog();

// A printer that writes a PDF to path: US Letter with half-inch margins, so
// that the printable area is 540 by 720 points.
std::unique_ptr<QPrinter> PdfPrinter(const std::string& path);

}  // namespace native
