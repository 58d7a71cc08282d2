#include "framework/gui/internal/pdf_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

// Bytes gathered before they are handed to the file system.
constexpr size_t kBufferSize = 64 * 1024;

std::string Reason(int error) { return std::strerror(error); }

// A hidden name beside the target for the file's short time between being
// named and being renamed over the target; a new one at each call.
std::string TemporaryName(const std::string& target_name) {
  static unsigned count = 0;
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  char suffix[40];
  std::snprintf(suffix, sizeof suffix, ".%x%x%04x", static_cast<unsigned>(::getpid()), ++count,
                static_cast<unsigned>(ticks) & 0xffffu);
  return "." + target_name + suffix;
}

// Holds back the signals that end a program by default (the terminal's,
// a logout's, a kill's) while the file is named and renamed: such a signal
// then ends the program once the target is whole, and leaves no hidden
// file beside it.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t held;
    sigemptyset(&held);
    for (int s : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaddset(&held, s);
    pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t before_;
};

}  // namespace

void SplitPath(const std::string& path, std::string* folder, std::string* name) {
  const size_t slash = path.rfind('/');
  *folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  *name = slash == std::string::npos ? path : path.substr(slash + 1);
}

std::unique_ptr<PdfFile> PdfFile::Create(const std::string& target, std::string* reason) {
  std::string folder_path, name;
  SplitPath(target, &folder_path, &name);
  const int folder = ::open(folder_path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    *reason = Reason(errno);
    return nullptr;
  }
  // A file that is replaced keeps its permissions; a new one gets those of
  // any new file.
  struct stat st {};
  const bool replaces = ::fstatat(folder, name.c_str(), &st, 0) == 0 && S_ISREG(st.st_mode);
  const mode_t mode = replaces ? 0600 : 0666;
  std::string temporary_name;
  int fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // No nameless files here: a hidden one beside the target, which a
    // job that is killed leaves behind.
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
      temporary_name = TemporaryName(name);
      fd = ::openat(folder, temporary_name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
      if (fd < 0 && errno != EEXIST) break;
    }
  }
  if (fd < 0) {
    *reason = Reason(errno);
    ::close(folder);
    return nullptr;
  }
  if (replaces) ::fchmod(fd, st.st_mode & 07777);
  std::unique_ptr<PdfFile> file(new PdfFile(folder, fd, name, temporary_name));
  file->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  return file;
}

PdfFile::PdfFile(int folder, int fd, std::string name, std::string temporary_name)
    : folder_(folder), fd_(fd), name_(std::move(name)), temporary_name_(std::move(temporary_name)) {}

PdfFile::~PdfFile() { Discard(); }

qint64 PdfFile::writeData(const char* data, qint64 length) {
  if (Failed() || fd_ < 0) return -1;
  buffer_.append(data, static_cast<size_t>(length));
  if (buffer_.size() >= kBufferSize && !WriteBuffer()) return -1;
  return length;
}

bool PdfFile::WriteBuffer() {
  size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      NoteFailure(errno);
      buffer_.clear();
      return false;
    }
    done += static_cast<size_t>(n);
  }
  buffer_.clear();
  return true;
}

void PdfFile::NoteFailure(int error) {
  if (failure_.empty()) failure_ = Reason(error);
}

bool PdfFile::LinkIn() {
  const std::string by_number = "/proc/self/fd/" + std::to_string(fd_);
  for (int tries = 0; tries < 100; ++tries) {
    const std::string name = TemporaryName(name_);
    // Naming a file by its descriptor needs a privilege; without it, the
    // file is named through /proc.
    if (::linkat(fd_, "", folder_, name.c_str(), AT_EMPTY_PATH) == 0 ||
        ::linkat(AT_FDCWD, by_number.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      temporary_name_ = name;
      return true;
    }
    if (errno != EEXIST) break;
  }
  NoteFailure(errno);
  return false;
}

bool PdfFile::Commit() {
  assert(fd_ >= 0 && "Commit after Commit or Discard");
  if (!Failed()) WriteBuffer();
  // Not every file system syncs (EINVAL, EROFS); the file is whole anyway.
  if (!Failed() && ::fdatasync(fd_) != 0 && errno != EINVAL && errno != EROFS) NoteFailure(errno);
  if (Failed()) {
    Discard();
    return false;
  }
  const HeldSignals held;
  if ((!temporary_name_.empty() || LinkIn()) &&
      ::renameat(folder_, temporary_name_.c_str(), folder_, name_.c_str()) == 0)
    temporary_name_.clear();
  else
    NoteFailure(errno);
  Discard();  // drops the hidden name where the rename failed
  return !Failed();
}

void PdfFile::Discard() {
  if (fd_ < 0) return;
  if (!temporary_name_.empty()) ::unlinkat(folder_, temporary_name_.c_str(), 0);
  ::close(fd_);
  ::close(folder_);
  fd_ = folder_ = -1;
  buffer_.clear();
  QIODevice::close();
}
