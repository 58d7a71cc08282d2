// The file that a print job's PDF goes through: written beside the target
// and put in the target's place only when the whole document is in it.
#pragma once

#include <QIODevice>
#include <memory>
#include <string>

// The folder part and the last part of path ("a/b" -> "a", "b"; "b" -> ".",
// "b"; "/b" -> "/", "b").
void SplitPath(const std::string& path, std::string* folder, std::string* name);

// A new file in the target's folder, nameless while it is written (a file
// system without nameless files gets a hidden name beside the target), that
// takes the target's place at Commit in one rename, so the target is either
// the earlier file or the whole new one. Writes go straight to the file
// system through a buffer of its own, so a failure keeps the file system's
// own reason ("No space left on device", "File too large").
class PdfFile : public QIODevice {
 public:
  // A file, open for writing, that is to take the place of target: a path
  // whose folders hold no symbolic link and whose last part is none
  // (FinalPdfPath, pdf_target.h). Nothing, with *reason set, when it cannot
  // be made.
  static std::unique_ptr<PdfFile> Create(const std::string& target, std::string* reason);
  // Drops the file unless it was committed.
  ~PdfFile() override;
  PdfFile(const PdfFile&) = delete;
  PdfFile& operator=(const PdfFile&) = delete;

  // The file system's reason for the first write, sync or replacement that
  // failed; empty while none has.
  const std::string& Failure() const { return failure_; }
  bool Failed() const { return !failure_.empty(); }

  // Writes out what is buffered, syncs the file and renames it over the
  // target. False, with Failure() set, when any write so far or any of
  // these steps failed: the file is dropped and the target stays as it
  // was. REQUIRES: neither Commit nor Discard has run.
  bool Commit();
  // Drops the file; the target stays as it was. Does nothing after Commit.
  void Discard();

 protected:
  qint64 writeData(const char* data, qint64 length) override;
  qint64 readData(char*, qint64) override { return -1; }

 private:
  PdfFile(int folder, int fd, std::string name, std::string temporary_name);
  // Writes the buffer out; false, with the reason noted, when it fails.
  bool WriteBuffer();
  void NoteFailure(int error);
  // Gives the nameless file a hidden name beside the target, for the
  // rename; false, with the reason noted, when it cannot.
  bool LinkIn();

  // The target's folder, held open so that the file is made, named and
  // renamed in the folder that was checked; -1 once dropped or committed.
  int folder_;
  // The file; -1 once dropped or committed.
  int fd_;
  // The target's name in folder_.
  const std::string name_;
  // The file's name in folder_ while it has one: empty while it is
  // nameless; a hidden name beside the target otherwise.
  std::string temporary_name_;
  // What has been written and not yet handed to the file system.
  std::string buffer_;
  std::string failure_;
};
