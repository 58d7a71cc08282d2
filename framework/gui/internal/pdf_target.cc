#include "framework/gui/internal/pdf_target.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "framework/gui/dialogs.h"
#include "framework/gui/internal/dispatch.h"
#include "framework/gui/internal/pdf_file.h"

namespace native {

namespace {

std::string Reason(int error) { return std::strerror(error); }

// Links followed before a path counts as a loop, as the Linux kernel counts.
constexpr int kMaxLinks = 40;

std::optional<std::string> RealPath(const std::string& path, std::string* reason) {
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                         &std::free);
  if (!real) {
    *reason = Reason(errno);
    return std::nullopt;
  }
  return std::string(real.get());
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// Whether this process, by its effective ids, may do what mode asks of path.
bool Allows(const std::string& path, int mode) {
  return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

}  // namespace

std::optional<std::string> FinalPdfPath(const std::string& path, std::string* reason) {
  // What the file system would say of the whole path.
  if (path.empty() || path.size() >= PATH_MAX) {
    *reason = Reason(path.empty() ? ENOENT : ENAMETOOLONG);
    return std::nullopt;
  }
  std::string next = path;
  for (int links = 0;; ++links) {
    std::string folder, name;
    SplitPath(next, &folder, &name);
    // A path that ends in a folder's own name names that folder.
    if (name.empty() || name == "." || name == "..") return RealPath(next, reason);
    const std::optional<std::string> real_folder = RealPath(folder, reason);
    if (!real_folder) return std::nullopt;
    const std::string candidate = Join(*real_folder, name);
    struct stat st {};
    if (::lstat(candidate.c_str(), &st) != 0) {
      if (errno == ENOENT) return candidate;  // a file not made yet
      *reason = Reason(errno);
      return std::nullopt;
    }
    if (!S_ISLNK(st.st_mode)) return candidate;
    if (links == kMaxLinks) {
      *reason = Reason(ELOOP);
      return std::nullopt;
    }
    char target[PATH_MAX];
    const ssize_t length = ::readlink(candidate.c_str(), target, sizeof target);
    if (length < 0 || length == static_cast<ssize_t>(sizeof target)) {
      *reason = Reason(length < 0 ? errno : ENAMETOOLONG);
      return std::nullopt;
    }
    const std::string to(target, static_cast<size_t>(length));
    // The target as the file system reads it: from the link's own folder,
    // joined as text but not cleaned, so that the next round resolves its
    // folders through the file system.
    next = !to.empty() && to[0] == '/' ? to : Join(*real_folder, to);
  }
}

std::optional<std::string> PdfTargetProblem(const std::string& path) {
  std::string reason;
  const std::optional<std::string> final_path = FinalPdfPath(path, &reason);
  if (!final_path) return reason;
  const std::string& file = *final_path;
  struct stat st {};
  const bool exists = ::stat(file.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return Reason(errno);
  if (exists && !S_ISREG(st.st_mode)) {
    const char* kind = S_ISFIFO(st.st_mode)                         ? "a named pipe"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                       : S_ISSOCK(st.st_mode)                       ? "a socket"
                       : S_ISDIR(st.st_mode)                        ? "a folder"
                                                                    : "something else";
    return std::string("it is ") + kind + ", not a regular file";
  }
  if (exists && !Allows(file, W_OK)) return Reason(errno);
  // The new file is made beside the file it replaces, or makes, and renamed
  // over it there.
  std::string folder, name;
  SplitPath(file, &folder, &name);
  if (!Allows(folder, W_OK | X_OK)) return Reason(errno);
  struct stat folder_st {};
  if (::stat(folder.c_str(), &folder_st) != 0) return Reason(errno);
  // In a folder with the sticky bit, only the file's owner, the folder's
  // owner or the superuser may replace a file: the rename would fail with
  // EPERM once the whole job had run.
  const uid_t user = ::geteuid();
  if (exists && (folder_st.st_mode & S_ISVTX) != 0 && user != 0 && st.st_uid != user &&
      folder_st.st_uid != user)
    return Reason(EPERM);
  return std::nullopt;
}

std::string ShownPath(const std::string& path) {
  const std::u32string chars = QString::fromStdString(path).toStdU32String();
  constexpr size_t kWhole = 80, kHead = 24, kTail = 55;
  if (chars.size() <= kWhole) return path;
  return QString::fromStdU32String(chars.substr(0, kHead) + U'\u2026' +
                                   chars.substr(chars.size() - kTail))
      .toStdString();
}

void ReportPdfFailure(const std::string& path, const std::string& reason) {
  const std::string why = "\" could not be written: " + reason;
  // While a failure or Quit ends the call, no box: the line on standard
  // error still says what became of the job.
  if (CallEndingEarly()) {
    std::fprintf(stderr, "The PDF file \"%s%s\n", path.c_str(), why.c_str());
    std::fflush(stderr);
    return;
  }
  Beep();
  MsgBox("The PDF file \"" + ShownPath(path) + why);
}

}  // namespace native
