// The PDF output file as the user names it: the file that the name really
// leads to, whether a PDF may be written and put there, how a message box
// shows the name, and the report of a failure. The print dialog asks here
// before it accepts a name, the print job before it writes and again
// before it replaces the file.
#pragma once

#include <optional>
#include <string>

namespace native {

// The file that path leads to once symbolic links are followed, as the file
// system follows them: the folders on the way are resolved by the file
// system (so "sub/.." after a linked folder sub leads to the folder above
// the one that sub points to, not back to sub's own folder), and a link's
// target is read relative to the folder that holds the link. The file
// itself need not exist; its folder must. Nothing, with *reason set (the
// file system's own words), when a folder on the way is missing or cannot
// be searched, or the links run in a loop or deeper than the file system
// follows them. A relative path is taken from the working folder.
std::optional<std::string> FinalPdfPath(const std::string& path, std::string* reason);

// Why a PDF may not be written to path, or nothing when it may: its final
// path cannot be found, it names an existing node that is not a regular
// file (a named pipe, a device, a socket, a folder), or this user may not
// write the file or replace it in its folder (a folder that cannot be
// written; in a folder with the sticky bit, as /tmp has, a file that is
// neither the user's nor in the user's folder). Opens nothing.
std::optional<std::string> PdfTargetProblem(const std::string& path);

// The path as a message box shows it: whole up to 80 characters, else its
// first 24 and last 55 with an ellipsis between, so that no line of the
// box runs past its edge and the reason after it stays in view.
std::string ShownPath(const std::string& path);

// Reports that the PDF file at path could not be written, and why: a beep
// and a message box, or only a line on standard error (the whole path)
// while a failure or Quit ends the call that prints.
void ReportPdfFailure(const std::string& path, const std::string& reason);

}  // namespace native
