#include "framework/gui/internal/pdf_file.h"

namespace {

PdfFileFactory& Factory() {
  static PdfFileFactory factory;
  return factory;
}

}  // namespace

std::unique_ptr<PdfFile> MakePdfFile(const QString& target) {
  if (Factory()) return Factory()(target);
  return std::make_unique<PdfFile>(target);
}

void SetPdfFileFactory(PdfFileFactory factory) { Factory() = std::move(factory); }

qint64 PdfFile::writeData(const char* data, qint64 length) {
  const qint64 written = QSaveFile::writeData(data, length);
  if (written != length) NoteFailure(errorString());
  return written;
}
