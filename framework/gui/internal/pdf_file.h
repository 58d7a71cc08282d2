// The file that a print job's PDF goes through, and where the job gets it
// from.
#pragma once

#include <QSaveFile>
#include <QString>
#include <functional>
#include <memory>

// The PDF output: written beside the target (QSaveFile; Linux keeps it
// nameless) and put in the target's place only by commit(). It remembers
// the first write that failed (a full disk), which the PDF writer's close
// would otherwise forget.
class PdfFile : public QSaveFile {
 public:
  explicit PdfFile(const QString& target) : QSaveFile(target) {}
  bool Failed() const { return !failure_.isEmpty(); }
  const QString& Failure() const { return failure_; }
  void NoteFailure(const QString& reason) {
    if (failure_.isEmpty()) failure_ = reason;
  }

 protected:
  qint64 writeData(const char* data, qint64 length) override;

 private:
  // Empty until a write, the flush or the last look at the target fails;
  // then the first reason.
  QString failure_;
};

// The file for a PDF that is to take target's place, from the factory set.
std::unique_ptr<PdfFile> MakePdfFile(const QString& target);

// What MakePdfFile makes the file with. Empty (as at start): a PdfFile.
// The test seams put a file that fails in its place.
using PdfFileFactory = std::function<std::unique_ptr<PdfFile>(const QString& target)>;
void SetPdfFileFactory(PdfFileFactory factory);
