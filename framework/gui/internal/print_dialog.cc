#include "framework/gui/internal/print_dialog.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include "framework/core/exceptions.h"
#include "framework/gui/dialogs.h"
#include "framework/gui/internal/window_native.h"
#include "framework/gui/runtime.h"

namespace native {

namespace {

std::string Reason(int error) { return std::strerror(error); }

// The file that path names once symbolic links are followed, whether it
// exists or not: a link may point to a file that is not made yet, and the
// document then takes that file's place, as QSaveFile follows links too.
QString FinalPath(const QString& path) {
  QFileInfo info(path);
  for (int depth = 0; depth < 128 && info.isSymLink(); ++depth) info.setFile(info.symLinkTarget());
  return info.absoluteFilePath();
}

// The output file as the dialog hands it on: a relative name is taken
// from the home folder.
QString OutputPath(const QString& typed) {
  return QDir::isRelativePath(typed) ? QDir::homePath() + QDir::separator() + typed : typed;
}

// The path as a message box shows it: whole up to 80 characters, else its
// first 24 and last 55 with an ellipsis between, so that no line of the
// box runs past its edge.
std::string ShownPath(const std::string& path) {
  const std::u32string chars = QString::fromStdString(path).toStdU32String();
  constexpr size_t kWhole = 80, kHead = 24, kTail = 55;
  if (chars.size() <= kWhole) return path;
  return QString::fromStdU32String(chars.substr(0, kHead) + U'\u2026' +
                                   chars.substr(chars.size() - kTail))
      .toStdString();
}

// Puts the framework's checks in front of the dialog's Print.
//
// Qt's own check of a PDF output file opens it for appending. For a named
// pipe that open never returns; for a symbolic link that points nowhere it
// makes an empty file where the link points and then removes the link. So
// for PDF output the file is judged here without opening it, the question
// whether to replace an existing file is asked here, and Qt's check is
// left out. For a printer, Qt's checks run as they are. A range from a
// later page to an earlier one is turned round; Qt would print the first
// page named alone.
//
// This relies on the names inside Qt 6.4's dialog: the output file field
// "filename", the range's "printRange", "from" and "to", and the button
// box's accepted() wired to _q_checkFields. Where the dialog is built
// otherwise, nothing is put in front and Print runs Qt's checks alone: a
// named pipe as the output file then blocks the program in Qt's open for
// good, a link that points nowhere is replaced by a regular file and an
// empty file is left where it pointed, and "from 3 to 1" prints page 3
// alone. The print job still refuses a target that is not a regular file
// before it writes anything (PrintJob::Open).
void CheckChoicesOnPrint(QPrintDialog& dialog) {
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  auto* file = dialog.findChild<QLineEdit*>("filename");
  auto* range = dialog.findChild<QRadioButton*>("printRange");
  auto* from = dialog.findChild<QSpinBox*>("from");
  auto* to = dialog.findChild<QSpinBox*>("to");
  if (!buttons || !file || !range || !from || !to) return;
  if (!QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, SLOT(_q_checkFields()))) return;
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, file, range, from, to] {
    if (range->isChecked() && from->value() > to->value()) {
      const int last = from->value();
      from->setValue(to->value());
      to->setValue(last);
    }
    // The output file field is enabled only while the output is a PDF file.
    if (!file->isEnabled()) {
      QMetaObject::invokeMethod(&dialog, "_q_checkFields");
      return;
    }
    const QString path = OutputPath(file->text());
    if (const auto problem = PdfTargetProblem(path.toStdString()))
      return ReportPdfFailure(path.toStdString(), *problem);
    if (QFileInfo::exists(path)) {
      const QString question = QCoreApplication::translate(
          "QPrintDialog", "%1 already exists.\nDo you want to overwrite it?");
      if (QMessageBox::question(&dialog, dialog.windowTitle(), question.arg(path),
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) != QMessageBox::Yes)
        return;
    }
    dialog.accept();
  });
}

}  // namespace

std::unique_ptr<QPrinter> RunPrintDialog(const std::optional<DialogAnswer>& answer) {
  if (QCoreApplication::instance() == nullptr ||
      QThread::currentThread() != QCoreApplication::instance()->thread())
    throw RuntimeException("the print dialog runs on the main thread only");
  if (answer) return answer->cancel ? nullptr : PdfPrinter(answer->pdf_path);
  // The dialog is application-modal, so it needs no parent to block input.
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialog(printer.get());
  CheckChoicesOnPrint(dialog);
  const ModalDialogScope lent;
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  return printer;
}

std::unique_ptr<QPrinter> PdfPrinter(const std::string& path) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QString::fromStdString(path));
  printer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(36, 36, 36, 36), QPageLayout::Point));
  return printer;
}

std::optional<std::string> PdfTargetProblem(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links: the file that a link names is judged.
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return Reason(errno);
  if (exists && !S_ISREG(st.st_mode)) {
    const char* kind = S_ISFIFO(st.st_mode)                         ? "a named pipe"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                       : S_ISSOCK(st.st_mode)                       ? "a socket"
                       : S_ISDIR(st.st_mode)                        ? "a folder"
                                                                    : "something else";
    return std::string("it is ") + kind + ", not a regular file";
  }
  if (exists && ::access(path.c_str(), W_OK) != 0) return Reason(errno);
  // The new file is made beside the file it replaces, or makes.
  const QString folder = QFileInfo(FinalPath(QString::fromStdString(path))).absolutePath();
  if (::access(folder.toLocal8Bit().constData(), W_OK | X_OK) != 0) return Reason(errno);
  return std::nullopt;
}

bool PrintCutShort() { return std::uncaught_exceptions() > 0 || RuntimeQuitting(); }

void ReportPdfFailure(const std::string& path, const std::string& reason) {
  const std::string why = "\" could not be written: " + reason;
  // While a failure or Quit unwinds the handler, no box: the line on
  // standard error still says what became of the job.
  if (PrintCutShort()) {
    std::fprintf(stderr, "The PDF file \"%s%s\n", path.c_str(), why.c_str());
    std::fflush(stderr);
    return;
  }
  Beep();
  MsgBox("The PDF file \"" + ShownPath(path) + why);
}

}  // namespace native
