// Real file-system failures for the tests, made where the real ones arise:
// the kernel refuses the writes, so the program's own error path and the
// file system's own words run in the test. Each changes the whole process,
// so call them in a child (a death test's statement).
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <string>

namespace file_system_faults {

// Files of this process may grow to bytes at most: a write past that fails
// with "File too large" (EFBIG), the signal that would end the process
// ignored, as for a program that handles the error.
inline void LimitFileSize(long bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
  setrlimit(RLIMIT_FSIZE, &limit);
}

// Mounts an empty file system of size bytes on folder, seen by this process
// alone (its own mount namespace; a user namespace of its own where it is
// not the superuser): writes past its room fail with "No space left on
// device" (ENOSPC). Empty when mounted, else why not. REQUIRES: a process
// with one thread (a death test's child).
inline std::string MountSmallDisk(const std::string& folder, long bytes) {
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  const int flags = uid == 0 ? CLONE_NEWNS : CLONE_NEWNS | CLONE_NEWUSER;
  if (unshare(flags) != 0) return std::string("unshare: ") + std::strerror(errno);
  if (uid != 0) {
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
  }
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("making the mounts private: ") + std::strerror(errno);
  const std::string options = "size=" + std::to_string(bytes);
  if (mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
    return std::string("mounting a tmpfs: ") + std::strerror(errno);
  return "";
}

// Why this process may not have a disk of its own (MountSmallDisk), or
// empty when it may: tried in a child, which does nothing else.
inline std::string SmallDiskRefused() {
  char folder[] = "/tmp/small_disk_XXXXXX";
  if (mkdtemp(folder) == nullptr) return std::string("mkdtemp: ") + std::strerror(errno);
  int out[2];
  if (pipe(out) != 0) return std::string("pipe: ") + std::strerror(errno);
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    const std::string refused = MountSmallDisk(folder, 8192);
    if (write(out[1], refused.data(), refused.size()) < 0) _exit(1);
    _exit(0);
  }
  close(out[1]);
  std::string refused;
  char buffer[512];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) refused.append(buffer, n);
  close(out[0]);
  waitpid(child, nullptr, 0);
  rmdir(folder);
  return refused;
}

// A regular expression (POSIX extended, as death tests take) that matches
// text as it stands.
inline std::string Literally(const std::string& text) {
  std::string pattern;
  for (char c : text) {
    if (std::strchr(".[]{}()\\*+?^$|", c) != nullptr) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

}  // namespace file_system_faults
