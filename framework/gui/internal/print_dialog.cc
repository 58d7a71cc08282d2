#include "framework/gui/internal/print_dialog.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <QThread>
#include <functional>
#include <optional>
#include <string>

#include "framework/core/exceptions.h"
#include "framework/gui/internal/pdf_target.h"
#include "framework/gui/internal/testing.h"
#include "framework/gui/internal/window_native.h"

namespace native {

namespace {

// What answers in place of the real dialog; empty: the real dialog.
std::function<std::unique_ptr<QPrinter>()>& StandIn() {
  static std::function<std::unique_ptr<QPrinter>()> stand_in;
  return stand_in;
}

// Whether the file that path leads to exists (its target, for a link).
bool Exists(const std::string& path) {
  std::string reason;
  const std::optional<std::string> file = FinalPdfPath(path, &reason);
  struct stat st {};
  return file && ::stat(file->c_str(), &st) == 0;
}

// The output file as the dialog hands it on: a relative name is taken
// from the home folder.
QString OutputPath(const QString& typed) {
  return QDir::isRelativePath(typed) ? QDir::homePath() + QDir::separator() + typed : typed;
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
    const std::string path = OutputPath(file->text()).toStdString();
    if (const auto problem = PdfTargetProblem(path)) return ReportPdfFailure(path, *problem);
    if (Exists(path)) {
      const QString question = QCoreApplication::translate(
          "QPrintDialog", "%1 already exists.\nDo you want to overwrite it?");
      if (QMessageBox::question(&dialog, dialog.windowTitle(),
                                question.arg(QString::fromStdString(path)),
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) != QMessageBox::Yes)
        return;
    }
    dialog.accept();
  });
}

}  // namespace

std::unique_ptr<QPrinter> RunPrintDialog() {
  if (QCoreApplication::instance() == nullptr ||
      QThread::currentThread() != QCoreApplication::instance()->thread())
    throw RuntimeException("the print dialog runs on the main thread only");
  if (StandIn()) return StandIn()();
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

}  // namespace native

void test_hooks::SetPrintDialogStandIn(std::function<std::unique_ptr<QPrinter>()> stand_in) {
  native::StandIn() = std::move(stand_in);
}
