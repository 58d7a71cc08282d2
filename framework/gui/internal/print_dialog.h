// The print dialog's side of printing: the real dialog and the choices it
// hands on, the PDF printer of an answered dialog, and the checks and the
// report of a PDF output file.
#pragma once

#include <QPrinter>
#include <memory>
#include <optional>
#include <string>

namespace native {

// A test's answer in place of the real dialog (framework/testing/seams.h).
struct DialogAnswer {
  bool cancel = false;
  std::string pdf_path;
};

// The printer that the print dialog sets up, or nothing when the user
// cancels: the real dialog (modal), or where a test answers it, a PDF
// printer on the answer's path. RuntimeException off the main thread.
//
// In the real dialog, Print looks at a PDF output file without opening
// it: a target that PdfTargetProblem refuses is reported and the dialog
// stays up for another choice; an existing file is replaced only after
// the user says Yes. A range "from 3 to 1" is taken as pages 1 to 3.
std::unique_ptr<QPrinter> RunPrintDialog(const std::optional<DialogAnswer>& answer);

// A printer that writes a PDF to path: US Letter with half-inch margins, so
// that the printable area is 540 by 720 points.
std::unique_ptr<QPrinter> PdfPrinter(const std::string& path);

// Why a PDF may not be written to path, or nothing when it may: a path
// that names an existing node that is not a regular file once symbolic
// links are followed (a named pipe, a device, a socket, a folder), or a
// file or folder that cannot be written. The folder judged is the one
// where the file will stand, also for a link to a file not made yet.
// Opens nothing.
std::optional<std::string> PdfTargetProblem(const std::string& path);

// Whether the handler that prints is being left by a failure or by Quit
// (the close box, the Quit button, the menu): a job ends early then, and
// nothing of it may stand as if it were whole.
bool PrintCutShort();

// Reports that the PDF file at path could not be written, and why: a beep
// and a message box, or only a line on standard error while a failure or
// Quit unwinds the handler. The box shows a long path with its middle
// left out, so that the reason at its end stays in view; standard error
// gets it whole.
void ReportPdfFailure(const std::string& path, const std::string& reason);

}  // namespace native
